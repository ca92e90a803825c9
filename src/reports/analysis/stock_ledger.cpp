#include "reports/analysis/stock_ledger.h"

#include "bills/engine/unit_conversion.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/stock_movements.h"

#include <QStringList>

namespace mdlRpt {

namespace {

// The figure kinds of a ledger row and the column name pieces of each.
struct Kind {
    const char *expr; // per movement row, signed
    const char *qc, *in, *out, *bq, *qm;
};
constexpr Kind kKinds[] = {
    {"Amount*IOType", "QCAmount", "BQAmountIn", "BQAmountOut", "BQAmount", "QMAmount"},
    {"Amount*CostPrice*IOType", "QCSumPrice", "BQSumPriceIn", "BQSumPriceOut", "BQSumPrice", "QMSumPrice"},
    {"CusVal1*Amount*IOType", "QCCusVal1", "BQCusValIn1", "BQCusValOut1", "BQCusVal1", "QMCusVal1"},
    {"CusVal2*Amount*IOType", "QCCusVal2", "BQCusValIn2", "BQCusValOut2", "BQCusVal2", "QMCusVal2"},
    {"CusVal3*Amount*IOType", "QCCusVal3", "BQCusValIn3", "BQCusValOut3", "BQCusVal3", "QMCusVal3"},
};

// The totals of the unit-merged and per-group results.
const QStringList &sumColumns()
{
    static const QStringList cols{QStringLiteral("QCAmount"),    QStringLiteral("QCSumPrice"),    QStringLiteral("BQAmount"),
                                  QStringLiteral("BQSumPrice"),  QStringLiteral("BQAmountIn"),    QStringLiteral("BQSumPriceIn"),
                                  QStringLiteral("BQAmountOut"), QStringLiteral("BQSumPriceOut"), QStringLiteral("QMAmount"),
                                  QStringLiteral("QMSumPrice"),  QStringLiteral("QCCusVal1"),     QStringLiteral("BQCusVal1"),
                                  QStringLiteral("BQCusValIn1"), QStringLiteral("BQCusValOut1"),  QStringLiteral("QMCusVal1")};
    return cols;
}

QString sums(const QString &alias)
{
    QStringList out;
    for (const QString &c : sumColumns())
        out << (alias.isEmpty() ? SqlName::Fill(QStringLiteral("Sum(%1) AS Sum%1"), {SqlName::Checked(c)})
                                : SqlName::Fill(QStringLiteral("Sum(%2.%1) AS Sum%1"), {SqlName::Checked(c), SqlName::Checked(alias)}));
    return out.join(QLatin1Char(','));
}

// Turns the quantities of every row into base units in one statement, so that a row is converted
// once, whatever units the dictionary chains.
void toBaseUnits(DbTool &db, const SqlName &table)
{
    auto units = db.OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT DISTINCT Unit FROM %1"), {table}));
    if (!units)
        throw VbError(VbErr::DbFailure, db.LastError());
    QString factorCase, unitCase;
    QVariantList factorParams, unitParams;
    for (; !units->IsEOF(); units->MoveNext()) {
        const QString unit = units->Text(QStringLiteral("Unit"));
        QString base;
        const double factor = mdlJxc::GetBaseUnit(unit, base);
        if (factor == 1)
            continue;
        factorCase += QStringLiteral(" WHEN ? THEN ?");
        factorParams << unit << factor;
        unitCase += QStringLiteral(" WHEN ? THEN ?");
        unitParams << unit << base;
    }
    if (factorCase.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (const char *c : {"QCAmount", "BQAmount", "BQAmountIn", "BQAmountOut", "QMAmount"}) {
        sets << SqlName::Fill(QStringLiteral("%1=%1*(CASE Unit%2 ELSE 1 END)"), {SqlName::Checked(QLatin1String(c))}).arg(factorCase);
        params += factorParams;
    }
    sets << QStringLiteral("Unit=(CASE Unit%1 ELSE Unit END)").arg(unitCase);
    params += unitParams;
    Frame::Exec(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET %2"), {table}).arg(sets.join(QLatin1Char(','))), params);
}

// The keys of the movements as their exact text, for the first grouping on the server.
QString exactKeys(const QStringList &keys)
{
    QStringList out;
    for (const QString &c : keys)
        out << SqlName::Fill(QStringLiteral("CAST(COALESCE(%1,'') AS TEXT) COLLATE \"C\" AS %1"), {SqlName::Checked(c)});
    return out.join(QLatin1Char(','));
}

} // namespace

void AnlyCKCJB(AnalysisRun &run, const StockLedgerMode &mode)
{
    Frame::Conduct(run, QStringLiteral("AnlyCKCJB"), QStringLiteral("正在进行商品库存统计"), [&](DbTool &db) {
        const Frame::PeriodTexts period = Frame::RunPeriod(run);
        QStringList keys = Frame::GroupColumns(run.GroupColumns);
        if (mode.ByCK)
            keys.prepend(QStringLiteral("CKName"));
        const SqlName r = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_CKCJB"), QStringLiteral("1")));
        Frame::RoomForGrouping(db);

        // One pass over the movements up to the end: each row is opening (0), inflow (1), outflow
        // (2) or nothing (3). A purchase return always counts as (negative) inflow, a sales return
        // and a material return always as (lowered) outflow.
        // The server groups the movements by their keys' exact text first (see below).
        const bool exactFirst = db.DBType == DbTool::PostgreSQL;
        QStringList inner{exactFirst ? exactKeys(keys) : Frame::KeySelect(keys),
                          QStringLiteral("CASE WHEN BillDate < ? THEN 0 WHEN ") + stock::InflowTerm()
                              + QStringLiteral(" THEN 1 WHEN ") + stock::OutflowTerm()
                              + QStringLiteral(" THEN 2 ELSE 3 END AS Part")};
        for (int i = 0; i < 5; ++i)
            inner << QStringLiteral("%1 AS F%2").arg(QLatin1String(kKinds[i].expr)).arg(i);
        QString source = QStringLiteral("SELECT ") + inner.join(QLatin1Char(',')) + QStringLiteral(" FROM v_cjkc WHERE BillDate <= ?");
        QVariantList params{period.Start, period.End};
        // SQLite, without statistics, reads every line of the set and looks its bill up; reached
        // through the bills' dates it reads the lines of those bills alone. The server joins by hash.
        if (db.DBType != DbTool::PostgreSQL) {
            source += QStringLiteral(" AND ") + stock::BillsUpToTerm();
            params << period.End;
        }
        if (!mode.ByCK)
            source += QStringLiteral(" AND ") + stock::NoTransferTerm();
        Frame::AppendCondition(source, params, run.Fields);

        QStringList grouped{Frame::NameList(keys)};
        for (int i = 0; i < 5; ++i) {
            const auto partSum = [&](int part) {
                return exactFirst ? QStringLiteral("Sum(S%1F%2)").arg(part).arg(i)
                                  : QStringLiteral("Sum(CASE WHEN Part=%1 THEN F%2 END)").arg(part).arg(i);
            };
            grouped << QStringLiteral("COALESCE(%1,0) AS ").arg(partSum(0)) + SqlName::Checked(QLatin1String(kKinds[i].qc)).Text();
            grouped << QStringLiteral("COALESCE(%1,0) AS ").arg(partSum(1)) + SqlName::Checked(QLatin1String(kKinds[i].in)).Text();
            grouped << QStringLiteral("-COALESCE(%1,0) AS ").arg(partSum(2)) + SqlName::Checked(QLatin1String(kKinds[i].out)).Text();
        }
        QStringList columns = keys, picked{Frame::NameList(keys)};
        for (const Kind &k : kKinds) {
            const QString qc = QLatin1String(k.qc), in = QLatin1String(k.in), out = QLatin1String(k.out);
            columns << qc << in << out << QLatin1String(k.bq) << QLatin1String(k.qm);
            picked << SqlName::Fill(QStringLiteral("%1,%2,%3,%2-%3,%1+%2-%3"),
                                    {SqlName::Checked(qc), SqlName::Checked(in), SqlName::Checked(out)});
        }
        // SQLite sums the movements per key and part first (five sums a row rather than fifteen
        // conditional ones), then sets the parts of a key side by side, its spellings that differ
        // only in case together. A key with no opening, inflow or outflow row has no part left and
        // no row.
        // The server takes the fifteen conditional sums per key's exact text, which it hashes and
        // compares as bytes; grouping a million movements by the case-insensitive keys at once
        // would lower every key of every movement. The few rows per goods key that leaves are cast
        // back to the keys' type (every text column of the movements is CITEXT COLLATE zhci) and
        // summed again, so two spellings of one code that differ only in case still end in one row.
        QString parts;
        if (exactFirst) {
            QStringList exactSums{Frame::NameList(keys)}, typed;
            for (const QString &c : keys)
                typed << SqlName::Fill(QStringLiteral("CAST(%1 AS CITEXT) COLLATE zhci AS %1"), {SqlName::Checked(c)});
            for (int i = 0; i < 5; ++i)
                for (int part = 0; part < 3; ++part) {
                    const QString sum = QStringLiteral("S%1F%2").arg(part).arg(i);
                    exactSums << QStringLiteral("Sum(CASE WHEN Part=%1 THEN F%2 END) AS ").arg(part).arg(i) + sum;
                    typed << sum;
                }
            parts = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM (SELECT * FROM (%3) s WHERE Part<3) x GROUP BY %4) e")
                        .arg(typed.join(QLatin1Char(',')), exactSums.join(QLatin1Char(',')), source, Frame::NameList(keys));
        } else {
            QStringList partSums{Frame::NameList(keys), QStringLiteral("Part")};
            for (int i = 0; i < 5; ++i)
                partSums << QStringLiteral("Sum(F%1) AS F%1").arg(i);
            parts = QStringLiteral("SELECT %1 FROM (%2) s WHERE Part<3 GROUP BY %3,Part").arg(partSums.join(QLatin1Char(',')), source, Frame::NameList(keys));
        }
        Frame::InsertSelect(db, r.Text(), columns,
                            QStringLiteral("SELECT %1 FROM (SELECT %2 FROM (%3) p GROUP BY %4) g")
                                .arg(picked.join(QLatin1Char(',')), grouped.join(QLatin1Char(',')), parts, Frame::MergeGroup(db, keys)),
                            params);
        if (run.QMShowZero == 1)
            Frame::Exec(db, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE QMAmount=0"), {r}));

        const QString k = Frame::NameList(keys);
        QString finalSql;
        if (mode.UnitHB == 1) {
            toBaseUnits(db, r);
            finalSql = SqlName::Fill(QStringLiteral("SELECT %2,%3 FROM %1 GROUP BY %2 ORDER BY %2"), {r}).arg(k, sums({}));
        } else if (mode.ShowMode == 1) {
            finalSql = SqlName::Fill(QStringLiteral("SELECT A.*,C.CostPrice,C.SalePrice,C.GroupName,C.GroupID FROM %1 AS A"
                                                    " LEFT JOIN v_Pub_CJB AS C ON A.CLCode = C.Code"
                                                    " ORDER BY CASE WHEN C.Code IS NULL THEN 0 ELSE 1 END,C.GroupID,A.CLCode,A.CLName,A.Unit"),
                                     {r});
        } else if (mode.ShowMode == 2) {
            finalSql = SqlName::Fill(QStringLiteral("SELECT COALESCE(C.GroupName,'') AS GroupName,C.GroupID,%2 FROM %1 AS A"
                                                    " LEFT JOIN v_Pub_CJB AS C ON A.CLCode = C.Code"
                                                    " GROUP BY C.GroupName,C.GroupID ORDER BY CASE WHEN C.GroupID IS NULL THEN 0 ELSE 1 END,C.GroupID"),
                                     {r})
                           .arg(sums(QStringLiteral("A")));
        } else {
            finalSql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY %2"), {r}).arg(k);
        }
        Frame::ShowResult(run, finalSql, {}, run.ShowXJValue != 0, run.ShowZJValue != 0);
    });
}

} // namespace mdlRpt
