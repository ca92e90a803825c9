/*
 * Computes a payment plan by month in one work table and shows it in the report grid, and also
 * registers the equipment analyses under their grid kinds. A fixed table of kinds decides the
 * grouping and the optional steps, and project and period are checked before any database work
 * starts. PlanBuilder then inserts one row per contract or group and adds the figures by separate
 * UPDATE statements. Their order matters: rows come first, sums come before the balances that read
 * them, and areas come before the category prices that divide by them. Contract rows are shown
 * through a view that joins the contract's own columns, grouped rows straight from the work table.
 */
#include "reports/analysis/equipment_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_sort.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "reports/work/report_periods.h"

#include <QDate>

namespace mdlRpt {

namespace {

// What a report kind groups by and which steps it takes.
struct PlanKind {
    int id;
    // The columns must exist under the same names in HTB, in the work table and in the sources
    // setSum reads, because insertRows and match use this one list for all of them.
    QStringList group; // empty: one row per contract
    // categoryPrices needs areas as well, since it divides by GCKGJZMJ, which areasAndPrices
    // fills.
    bool needsProject, captions, areas, categoryPrices;
};

// Returns a pointer into a static table, so PlanBuilder can keep a reference to the kind for the
// whole run. An id outside the table gives null, and the analysis then ends without a message.
const PlanKind *kindOf(int id)
{
    static const QStringList project{QStringLiteral("XMName")};
    static const QStringList full{QStringLiteral("XMName"), QStringLiteral("GCLBCode"), QStringLiteral("GCLB"),
                                  QStringLiteral("Vender")};
    // 4141 and 4145 have equal entries; they differ only where AnlyHTSFByMonth tests for 4141 to
    // fill the print values.
    static const PlanKind kinds[] = {
        {4140, {}, false, true, false, false},
        {4141, full, true, false, true, false},
        {4142, project, false, false, true, false},
        {4143, project, false, false, true, true},
        {4144, {QStringLiteral("XMName"), QStringLiteral("Vender")}, false, true, false, false},
        {4145, full, true, false, true, false},
        {4146, project, false, false, true, false},
    };
    for (const PlanKind &k : kinds) {
        if (k.id == id)
            return &k;
    }
    return nullptr;
}

// Serves both as the columns read from HTB and as the columns written in the work table, so a name
// added here must exist in both.
const QStringList kContractFigures{QStringLiteral("TotalPrice"), QStringLiteral("AuthMoney"), QStringLiteral("AuthDiffMoney"),
                                   QStringLiteral("SumWSFMoney"), QStringLiteral("SumYSFMoney"), QStringLiteral("SumCont")};

// Midnight at the start of the day, which makes the text usable as an included lower bound or an
// excluded upper bound.
QString dayText(const QDate &d)
{
    return DateTimeText(QDateTime(d, QTime(0, 0)));
}

// Builds the statements of one run over the user's work table.
class PlanBuilder
{
public:
    PlanBuilder(DbTool &db, const PlanKind &kind, const SqlName &table, const SqlCondition &fields)
        : mDb(db), mKind(kind), mTable(table), mFields(fields)
    {
    }

    // Creates the rows that every later step only updates. Contract rows keep the contract's ID in
    // ObjID for match; grouped rows have no ObjID and are found again by their group columns.
    // Contracts with an empty or NULL XMName are left out of the grouped kinds but stay in the
    // contract kind.
    void insertRows()
    {
        const QStringList keys{QStringLiteral("XMName"), QStringLiteral("GCLBCode"), QStringLiteral("GCLB"), QStringLiteral("Vender")};
        QString sql;
        if (mKind.group.isEmpty()) {
            sql = SqlName::Fill(QStringLiteral("INSERT INTO %1 (NameX, ObjID, %2, BZRate, %3) SELECT COALESCE(Code,''), ID, %4, BZRate, %3"
                                               " FROM HTB WHERE 1=1"),
                                {mTable})
                      .arg(Frame::NameList(keys), Frame::NameList(kContractFigures), Frame::KeyGroup(keys));
        } else {
            // The sums follow the order of kContractFigures, which is also the order of the INSERT
            // column list, so each sum lands in the column of its own name.
            QStringList sums;
            for (const QString &f : kContractFigures)
                sums << SqlName::Fill(QStringLiteral("COALESCE(SUM(%1),0)"), {SqlName::Checked(f)});
            sql = SqlName::Fill(QStringLiteral("INSERT INTO %1 (NameX, %2, %3) SELECT %4, %5, %6 FROM HTB WHERE COALESCE(XMName,'') <> ''"),
                                {mTable})
                      .arg(Frame::NameList(mKind.group), Frame::NameList(kContractFigures), nameExpression(), Frame::KeyGroup(mKind.group),
                           sums.join(u','));
        }
        // The condition has to follow the WHERE and precede the GROUP BY; this is also why the
        // contract statement carries WHERE 1=1.
        QVariantList params;
        Frame::AppendCondition(sql, params, mFields);
        if (!mKind.group.isEmpty())
            sql += QStringLiteral(" GROUP BY ") + Frame::CaseBlindKeyGroup(mDb, mKind.group);
        Frame::Exec(mDb, sql, params);
    }

    // Sets `column` of every row to the sum of `figure` of its rows of `source` dated by
    // `dateColumn` from `from` (included) to `before` (excluded), also within [lower, upper] when
    // they are given.
    void setSum(const QString &column, const QString &source, const QString &figure, const QString &dateColumn,
                const QString &from, const QString &before, const QString &lower = {}, const QString &upper = {})
    {
        // HTB holds the contracts themselves, so its rows are matched by ID, while the other
        // sources point to their contract through ObjID.
        const bool contracts = source == QLatin1String("HTB");
        const SqlName date = SqlName::Checked(dateColumn);
        // Fill puts in the names %1 to %5 and leaves %6 for the match text. The outer COALESCE
        // turns the NULL of a sum over no rows into 0, so the balances computed later don't become
        // NULL.
        QString sql =
            SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = COALESCE((SELECT SUM(S.%3) FROM %4 AS S WHERE %6 AND S.%5 >= ? AND S.%5 < ?"),
                          {mTable, SqlName::Checked(column), SqlName::Checked(figure), SqlName::Checked(source), date})
                .arg(match(contracts));
        // The values are bound by position, so they must be added in the order in which their
        // question marks appear: the range, then the optional limits, then the run's conditions.
        QVariantList params{from, before};
        // Only `lower` is tested, so the two limits must be given together. Unlike `before`,
        // `upper` is itself included.
        if (!lower.isEmpty()) {
            sql += SqlName::Fill(QStringLiteral(" AND S.%1 >= ? AND S.%1 <= ?"), {date});
            params << lower << upper;
        }
        // The same conditions as in insertRows, placed inside the subquery: they restrict the rows
        // summed, not the rows updated.
        Frame::AppendCondition(sql, params, mFields);
        sql += QStringLiteral("), 0)");
        Frame::Exec(mDb, sql, params);
    }

    // Puts both texts into the statement as they stand, without bound values; an empty `where`
    // updates every row. Expressions in one UPDATE read the values from before it, so a column
    // that depends on another new one needs a later call.
    void set(const QString &assignments, const QString &where = {})
    {
        Frame::Exec(mDb, SqlName::Fill(QStringLiteral("UPDATE %1 SET %2%3"), {mTable})
                             .arg(assignments, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }

    // The project's four areas, and the prices per started building area.
    void areasAndPrices()
    {
        // MAX reduces several HT_XMB rows of one name to a single value, and the EXISTS keeps rows
        // without a project entry from being set to NULL. KSPrice comes last because it reads
        // DFPrice and KSDBL as stored. With TotalPrice 1000, GCKGJZMJ 100 and GCKGJRMJ 80, in
        // fractional columns, DFPrice is 10, KSDBL 0.8 and KSPrice 10 * (2 - 0.8) = 12.
        QStringList sets;
        for (const char *area : {"GCJZMJ", "GCJRMJ", "GCKGJZMJ", "GCKGJRMJ"})
            sets << SqlName::Fill(QStringLiteral("%1 = (SELECT MAX(B.%1) FROM HT_XMB AS B WHERE B.Name = %2.XMName)"),
                                  {SqlName::Checked(QLatin1String(area)), mTable});
        set(sets.join(u','), SqlName::Fill(QStringLiteral("EXISTS (SELECT 1 FROM HT_XMB AS B WHERE B.Name = %1.XMName)"), {mTable}));
        set(QStringLiteral("DFPrice = TotalPrice / GCKGJZMJ, KSDBL = GCKGJRMJ / GCKGJZMJ"), QStringLiteral("GCKGJZMJ > 0"));
        set(QStringLiteral("KSPrice = DFPrice * (1 + 1 - KSDBL)"));
    }

    // The contract amount of each engineering category of a project per started building area,
    // in the column Price<category number> (1 to 12; other codes have no column).
    void categoryPrices()
    {
        // Read from HTB again because the work table has one row per project here and no longer
        // knows the categories.
        QString sql = QStringLiteral("SELECT COALESCE(XMName,'') AS XMName, COALESCE(GCLBCode,'') AS GCLBCode,"
                                     " COALESCE(SUM(TotalPrice),0) AS SumTotalPrice FROM HTB WHERE 1=1");
        QVariantList params;
        Frame::AppendCondition(sql, params, mFields);
        sql += QStringLiteral(" GROUP BY ") + Frame::CaseBlindKeyGroup(mDb, {QStringLiteral("XMName"), QStringLiteral("GCLBCode")});
        const auto rs = Frame::Open(mDb, sql, params);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // The code is text and is turned into the column number: "07" gives 7 and so Price7. A
            // sum of 600 over a started area of 200 stores 3 there. Rows without a positive area
            // are not touched, which avoids a division by zero.
            const int n = int(vb::Val(rs->Text(QStringLiteral("GCLBCode"))));
            if (n < 1 || n > 12)
                continue;
            Frame::Exec(
                mDb,
                SqlName::Fill(QStringLiteral("UPDATE %1 SET Price%2 = ? / GCKGJZMJ WHERE XMName = ? AND GCKGJZMJ > 0"), {mTable}).arg(n),
                {rs->Number(QStringLiteral("SumTotalPrice")), rs->Text(QStringLiteral("XMName"))});
        }
    }

    void rowNumbers()
    {
        // ID settles the order of rows with equal NameX, so the numbering from 1 is definite.
        const auto rs = Frame::Open(mDb, SqlName::Fill(QStringLiteral("SELECT ID FROM %1 ORDER BY NameX, ID"), {mTable}));
        int n = 0;
        for (; !rs->IsEOF(); rs->MoveNext())
            Frame::Exec(mDb, SqlName::Fill(QStringLiteral("UPDATE %1 SET OrderNO = ? WHERE ID = ?"), {mTable}),
                        {++n, rs->Value(QStringLiteral("ID"))});
    }

private:
    // The group's values run together, as the row key and its order.
    QString nameExpression() const
    {
        // Joining a NULL with || would make the whole key NULL, hence the COALESCE on each part.
        // There is no separator, so "A" with "BC" and "AB" with "C" give the same NameX; such rows
        // stay apart because grouping and match work on the columns, not on NameX.
        QStringList parts;
        for (const QString &c : mKind.group)
            parts << SqlName::Fill(QStringLiteral("COALESCE(%1,'')"), {SqlName::Checked(c)});
        return parts.join(QStringLiteral(" || "));
    }
    // The source rows of a result row: of its contract, or of its group's values, compared without
    // case as the row was grouped: two spellings of one project or supplier are one row.
    QString match(bool contracts) const
    {
        if (mKind.group.isEmpty())
            return SqlName::Fill(QStringLiteral("S.%1 = %2.ObjID"),
                                 {SqlName::Checked(contracts ? QStringLiteral("ID") : QStringLiteral("ObjID")), mTable});
        // NULL and the empty text count as equal on both sides. A plain comparison with NULL is
        // never true, so a group with an empty supplier would otherwise find no source rows and
        // sum to 0.
        QStringList parts;
        for (const QString &c : mKind.group)
            parts << Frame::CaseBlind(mDb, SqlName::Fill(QStringLiteral("COALESCE(S.%1,'') = COALESCE(%2.%1,'')"), {SqlName::Checked(c), mTable}));
        return parts.join(QStringLiteral(" AND "));
    }

    DbTool &mDb;
    // Only a reference: the kind must outlive the builder, which the static table in kindOf
    // ensures.
    const PlanKind &mKind;
    SqlName mTable;
    SqlCondition mFields;
};

// Shows the month columns of the period captioned with their year and month, hides the rest.
void captionMonths(FlexGrid &grid, const QDate &firstMonth, int months)
{
    // Makes room for the caption's two lines, which the \r in it separates.
    grid.FitHeaderLines(2);
    for (int n = 1; n <= 12; ++n) {
        const int col = grid.ColIndex(QStringLiteral("YSFM%1").arg(n));
        // Skips a month whose column the grid's layout doesn't have.
        if (col <= 0)
            continue;
        // Set in both directions, so a column hidden for a shorter period appears again for a
        // longer one.
        grid.SetColHidden(col, n > months);
        if (n > months)
            continue;
        // Runs over the end of a year: from November 2023, column 3 is captioned January 2024.
        const QDate m = firstMonth.addMonths(n - 1);
        const QString caption = QStringLiteral("付款计划\r%1年%2月").arg(m.year()).arg(m.month());
        for (int r = 0; r < grid.FixedRows() && r <= 1; ++r)
            grid.SetTextMatrix(r, col, caption);
    }
}

} // namespace

void AnlyHTSFByMonth(AnalysisRun &run)
{
    const PlanKind *kind = kindOf(run.GridType);
    if (!kind)
        return;
    // A name of blanks only counts as not chosen.
    if (kind->needsProject && run.ProjectName.trimmed().isEmpty()) {
        run.Message = QStringLiteral("还未选定项目，请先选择项目!");
        return;
    }
    if (!run.Start.isValid() || !run.End.isValid()) {
        run.Message = QStringLiteral("请选择统计期间");
        return;
    }
    // Starting from day 1 keeps addMonths exact; from the 31st it would be cut back to the end of
    // shorter months.
    const QDate firstMonth(run.Start.date().year(), run.Start.date().month(), 1);
    // Counts the calendar months touched, both ends included: 20 November 2023 to 5 February 2024
    // gives 12 + 2 - 11 + 1 = 4.
    const int months = (run.End.date().year() - firstMonth.year()) * 12 + run.End.date().month() - firstMonth.month() + 1;
    if (months < 1) {
        run.Message = QStringLiteral("结束日期不能早于开始日期，请重新选择统计期间！");
        return;
    }
    // The work table's month columns end at YSFM12, so a thirteenth month would have nowhere to
    // go.
    if (months > 12) {
        run.Message = QStringLiteral("统计期间不能超过12个月，请重新选择统计期间！");
        return;
    }
    Frame::Conduct(run, QStringLiteral("AnlyHTSFByMonth"), QStringLiteral("正在分析合同应收付款"), [&](DbTool &db) {
        const Frame::PeriodTexts p = Frame::RunPeriod(run);
        if (run.GridType == 4141 && run.RptValues) {
            // The project's own figures for the print template.
            const auto project = Frame::Open(db, QStringLiteral("SELECT * FROM HT_XMB WHERE Name = ?"), {run.ProjectName});
            if (!project->IsEOF()) {
                // The keys are the column names in lower case. A project without an entry in
                // HT_XMB adds nothing.
                for (int i = 0; i < project->FieldCount(); ++i)
                    run.RptValues->Set(project->FieldName(i).toLower(), project->Text(project->FieldName(i)));
            }
        }
        const SqlName table = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("HT_SFJHEx")));
        PlanBuilder b(db, *kind, table, run.Fields);
        b.insertRows();

        // Each column covers a whole calendar month, cut to the period by the last two arguments.
        // For 15 March to 10 May, YSFM1 holds 15 to 31 March, YSFM2 all of April and YSFM3 1 to 10
        // May.
        for (int n = 1; n <= months; ++n) {
            b.setSum(QStringLiteral("YSFM%1").arg(n), QStringLiteral("v_HT_SFJH"), QStringLiteral("YSMoney"), QStringLiteral("YSDate"),
                     dayText(firstMonth.addMonths(n - 1)), dayText(firstMonth.addMonths(n)), p.Start, p.End);
        }
        // Adds all twelve columns whatever the length of the period, so the ones past `months`,
        // which the loop doesn't write, must hold 0 and not NULL.
        b.set(QStringLiteral("SumYSFM = YSFM1+YSFM2+YSFM3+YSFM4+YSFM5+YSFM6+YSFM7+YSFM8+YSFM9+YSFM10+YSFM11+YSFM12"));
        // Reads SumYSFM as stored by the statement before it.
        b.set(QStringLiteral("SumWSFMJ = SumWSFMoney - SumYSFM"));

        // The ten-day parts of the first month, whatever day the period starts on.
        const QDate nextMonth = firstMonth.addMonths(1);
        // Four bounds make three parts with excluded ends: days 1 to 10, 11 to 20, and 21 to the
        // end of the month, so the last part takes 8 to 11 days.
        const QDate bounds[] = {firstMonth, firstMonth.addDays(10), firstMonth.addDays(20), nextMonth};
        for (int k = 1; k <= 3; ++k) {
            b.setSum(QStringLiteral("YSFD%1").arg(k), QStringLiteral("v_HT_SFJH"), QStringLiteral("YSMoney"), QStringLiteral("YSDate"),
                     dayText(bounds[k - 1]), dayText(bounds[k]));
        }
        // Like the ten-day parts, this and the next sum pass no limits and cover the whole first
        // month, even when the period starts in the middle of it.
        b.setSum(QStringLiteral("CurSFKMoney"), QStringLiteral("v_HTSFB"), QStringLiteral("SSMoney"), QStringLiteral("SSDate"),
                 dayText(firstMonth), dayText(nextMonth));
        b.setSum(QStringLiteral("CurQDMoney"), QStringLiteral("HTB"), QStringLiteral("TotalPrice"), QStringLiteral("BillDate"),
                 dayText(firstMonth), dayText(nextMonth));
        b.set(QStringLiteral("SumJDWSF = SumCont - SumYSFMoney"));
        b.set(QStringLiteral("SumGD1 = TotalPrice - AuthDiffMoney - SumYSFMoney"));
        // Needs SumGD1 from the statement before. With TotalPrice 1000, AuthDiffMoney 50,
        // SumYSFMoney 600 and SumWSFMoney 400, SumGD1 is 350, SumGD2 is 50 and SumGD3 is 550.
        b.set(QStringLiteral("SumGD2 = SumWSFMoney - SumGD1"));
        b.set(QStringLiteral("SumGD3 = TotalPrice - AuthDiffMoney - SumWSFMoney"));
        b.set(QStringLiteral("SumGD4 = SumCont - SumYSFMoney"));
        b.set(QStringLiteral("SumGD5 = SumWSFMoney - SumYSFM"));
        if (kind->areas)
            b.areasAndPrices();
        // Must stay after areasAndPrices, because rows whose GCKGJZMJ is not yet filled would be
        // skipped.
        if (kind->categoryPrices)
            b.categoryPrices();

        const QString sort = mdlGridEx::GetGridSortSql(run.GridType, true);
        // The view lets the sort text name the joined columns, such as Code or HTName, without a
        // table prefix. The LEFT JOIN keeps a row even if its contract isn't found.
        if (kind->group.isEmpty()) {
            // The contract's own columns beside its figures.
            const Frame::RunView view(db, QStringLiteral("v_HT_SFJHEx"),
                                      SqlName::Fill(QStringLiteral("SELECT W.*, H.Code, H.Name AS HTName, H.BillDate FROM %1 AS W"
                                                                   " LEFT JOIN HTB AS H ON H.ID = W.ObjID"),
                                                    {table}));
            Frame::ShowResult(run, SqlName::Fill(QStringLiteral("SELECT * FROM %1"), {SqlName::Checked(view.Name())}) + sort, {},
                              run.SubTotals, run.Totals);
        } else {
            // Before ShowResult, so that the rows it reads already carry their OrderNO.
            b.rowNumbers();
            Frame::ShowResult(run, SqlName::Fill(QStringLiteral("SELECT * FROM %1"), {table}) + sort, {}, run.SubTotals, run.Totals);
        }
        // A run without a grid still computes its rows; only the captions are left out.
        if (kind->captions && run.Grid)
            captionMonths(*run.Grid, firstMonth, months);
    });
}

void RegisterEquipmentAnalyses()
{
    RegisterAnalysis(6122, [](AnalysisRun &run) { AnlySBTJ(run); });
    RegisterAnalysis(5117, [](AnalysisRun &run) { AnlyEquipIO(run, QStringLiteral("固定资产")); });
    RegisterAnalysis(6097, [](AnalysisRun &run) { AnlyEquipIO(run, QStringLiteral("库存物资")); });
    // The id isn't handed to the function, which finds its kind through run.GridType. The range
    // here and the table in kindOf must therefore be changed together: an id registered without an
    // entry would do nothing.
    for (int id = 4140; id <= 4146; ++id)
        RegisterAnalysis(id, [](AnalysisRun &run) { AnlyHTSFByMonth(run); });
}

} // namespace mdlRpt
