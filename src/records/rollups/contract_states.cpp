// What contracts show of their project and of their newest feeding records, and the lending state
// of seals.

#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "records/rollups/contract_sums.h"
#include "records/rollups/rollup_rules.h"
#include "records/rollups/rollup_run.h"

#include <QVariant>

namespace mdlControl {

namespace {

// The CopyLatest and CopyInto calls in this file write to this table. Their pairs name the
// contract's column first and the source record's column second, so SumCont takes its value from
// LJCont.
const QString kContracts = QStringLiteral("HTB");

// A contract counts as completed once this many of its completion settlements are approved.
constexpr int kCompletionApprovals = 7;

// A null QString would reach the database as NULL. Swapping it for an empty string keeps the
// seal's text columns at ''.
QString nonNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A date typed into a form field, or NULL when the field holds none.
QVariant fieldDate(const QString &text)
{
    // CDate reports failure through ok. Text it can't read, and an invalid date, both end as a
    // null that still has the date-time type, so the column is cleared rather than given a made-up
    // date.
    bool ok = false;
    const QDateTime moment = vb::CDate(text.trimmed(), &ok);
    return ok && moment.isValid() ? QVariant(moment) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

void ProjectSaved(const RollupRun &run)
{
    // Contracts take the project's name and shared fields; a project that is not there (nothing
    // saved, or deleted) leaves its contracts as they are.
    QList<SqlName> texts, values;
    // For i = 1 this adds HTCust1 and XMVal1. The columns have the same names in project and
    // contract, so one template can fill both sides of each assignment.
    for (int i = 1; i <= 5; ++i) {
        texts << SqlName::Checked(QStringLiteral("HTCust") + QString::number(i));
        values << SqlName::Checked(QStringLiteral("XMVal") + QString::number(i));
    }
    // COALESCE turns the project's NULLs into '' for texts and 0 for numbers. Without a matching
    // project row the join yields nothing, so no contract is touched.
    run.Exec(QStringLiteral("UPDATE HTB SET XMName = COALESCE(P.Name, ''), ")
                 + SqlName::FillEach(QStringLiteral("%1 = COALESCE(P.%1, '')"), texts, QStringLiteral(", ")) + QStringLiteral(", ")
                 + SqlName::FillEach(QStringLiteral("%1 = COALESCE(P.%1, 0)"), values, QStringLiteral(", "))
                 + QStringLiteral(" FROM HT_XMB P WHERE P.ID = HTB.XMID AND P.ID = ?"),
             {run.R});
    UpdateHTXMB(run, run.R);
}

void SealMovementSaved(const RollupRun &run)
{
    // Only the saved form says which seal moved where.
    if (!run.F)
        return;
    const QString code = run.F->Text(QStringLiteral("YZCode"));
    if (code.isEmpty())
        return;
    // Any type but 出库 counts as a return, whatever JCState says. The seal loses its project and
    // department, while JCDate and LYMan keep their last values.
    if (run.F->Text(QStringLiteral("ZCIOType")) != u"出库") {
        run.Exec(QStringLiteral("UPDATE HT_YZB SET YZState = '正常', ProjName = '', DepartMent = '' WHERE Code = ?"),
                 {code});
        return;
    }
    // An outgoing movement lends the seal only once its state is 已完成; until then the seal's row
    // stays as it was.
    if (run.F->Text(QStringLiteral("JCState")) != u"已完成")
        return;
    // The values are bound by position, with the seal's code last for the WHERE clause. An
    // unreadable JCDate clears the date.
    run.Exec(QStringLiteral("UPDATE HT_YZB SET DepartMent = ?, JCDate = ?, LYMan = ?, YZState = '借出', ProjName = ?"
                            " WHERE Code = ?"),
             {nonNull(run.F->Text(QStringLiteral("DepartMent"))), fieldDate(run.F->Text(QStringLiteral("JCDate"))),
              nonNull(run.F->Text(QStringLiteral("LYMan"))), nonNull(run.F->Text(QStringLiteral("projname"))), code});
}

void CustomValuesSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("HT_JSGL"), QStringLiteral("BookinDate"), kContracts,
                   {{"CusVal1", "CusVal1"}, {"CusVal2", "CusVal2"}});
}

// Two tables feed the same contract columns. The newest entry gives the current state, the
// earliest gives the start, and UpdateJDFK then renews the sums. For HT_FJ_GZZB that last call
// recomputes only the project's sums, because it has no contract figures for that name.
void ProgressSaved(const RollupRun &run)
{
    const QString table = run.Upper == u"HT_JDGL" ? QStringLiteral("HT_JDGL") : QStringLiteral("HT_FJ_GZZB");
    const auto latest = run.Latest(table, run.O, QStringLiteral("JDDate"));
    if (!latest)
        return;
    // These come from a single row, so the state, percentage and amounts on the contract belong
    // together.
    run.CopyInto(kContracts, run.O, *latest,
                 {{"PerExec", "PerExec"}, {"GCState", "GCState"}, {"CurCont", "CurCont"}, {"CurExec", "CurExec"},
                  {"SumCont", "LJCont"}});
    // WGDate is written only while the newest entry is 竣工; with another state the contract keeps
    // the date it had.
    if (latest->Text(QStringLiteral("GCState")) == u"竣工")
        run.CopyInto(kContracts, run.O, *latest, {{"WGDate", "EDate"}});
    // The work started with the earliest entry, whose memo the contract keeps.
    if (const auto first = run.Earliest(table, run.O, QStringLiteral("SDate")))
        run.CopyInto(kContracts, run.O, *first, {{"KGDate", "SDate"}, {"JDMemo", "JDMemo"}});
    UpdateJDFK(run, table, run.O);
}

void CompletionSaved(const RollupRun &run)
{
    // The approvals are counted afresh on each save, so the state can also go back: seven give 完工,
    // and if one is withdrawn the six left give ''.
    const double approved =
        run.Number(QStringLiteral("SELECT COUNT(*) FROM HT_XMJS WHERE AuthResult = '通过' AND ObjID = ?"), {run.O});
    run.Exec(QStringLiteral("UPDATE HTB SET WGState = ? WHERE ID = ?"),
             {approved >= kCompletionApprovals ? QStringLiteral("完工") : QStringLiteral(""), run.O});
}

void SignersSaved(const RollupRun &run)
{
    // If a contract has several rows, the one with the lowest ID supplies the signers; without a
    // row the stored list stays.
    const auto rs =
        run.Rows(QStringLiteral("SELECT * FROM HT_SCS WHERE ObjID = ? ORDER BY ID LIMIT 1"), {run.O});
    if (rs->IsEOF())
        return;
    QStringList names;
    // Empty names are kept, so each signer's position survives the join. With only the first and
    // third filled, the list reads A||C|||| and has six bars, as every list does.
    for (int i = 1; i <= 7; ++i)
        names << rs->Text(QStringLiteral("EmpMan%1").arg(i));
    run.Exec(QStringLiteral("UPDATE HTB SET AuthManList = ? WHERE ID = ?"), {names.join(u'|'), run.O});
}

void AlterationSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("HT_CBG"), QStringLiteral("BGDate"), kContracts, {{"BGDate", "BGDate"}});
}

void FilingSaved(const RollupRun &run)
{
    run.CopyLatest(QStringLiteral("HT_GD"), QStringLiteral("GDDate"), kContracts,
                   {{"GDCode", "GDCode"}, {"GDDate", "GDDate"}});
}

void DocumentSaved(const RollupRun &run)
{
    // Sorting by code and then ID makes the list independent of the order of entry. Equal codes
    // are repeated: B, A, A becomes A,A,B.
    const auto rs =
        run.Rows(QStringLiteral("SELECT ZLCode FROM HT_ZLZW WHERE ObjID = ? ORDER BY ZLCode, ID"), {run.O});
    if (rs->IsEOF())
        return;
    QStringList codes;
    for (; !rs->IsEOF(); rs->MoveNext())
        codes << rs->Text(QStringLiteral("ZLCode"));
    run.Exec(QStringLiteral("UPDATE HTB SET ZLList = ? WHERE ID = ?"), {codes.join(u','), run.O});
}

} // namespace mdlControl
