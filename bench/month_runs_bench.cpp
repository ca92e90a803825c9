// How the month runs of the equipment and payroll editions grow with their data: each routine of
// the program against a bare-SQL bound doing the same reads and writes, in one process, on a set
// made from the template.
//
//   virel-bench-month-runs [--assets N] [--employees N] [--runs R] [--pg-server DIR --pg-user USER]
//
// Setup makes an account set from the template (a SQLite file in a temporary folder, or with
// --pg-server a database on that server made from virel_tmpl_acct) and writes N assets (default
// 100) with ten days of figures and two cost rows each in March 2024, half of them with a month
// row for February, and N employees (default 200) in a payroll set whose default month holds 30
// items per employee (the five of the template and 25 more columns). Then, R times (default 3),
// each routine and its bound on the same data, printing the best times, their ratio and the
// statements each sent:
//   statistics   grid kind 6122 for March (work tables filled, the assets written, the result
//                read); bound: one update of the assets from the period's grouped sums and the
//                same read.
//   good days    the good-days run for March (month rows for the assets without one, their
//                quarter and year rows); bound: the five set statements in one transaction.
//   add month    a new payroll month with its lines and the default month's items; bound: the
//                month row, one read of the default items, one insert of the lines (each
//                employee once) and one update from each employee's last default line.
//   missing      a tenth of a month's lines taken away and added again by the month's opening;
//                bound: one insert of the missing lines.
//   scrapping    the automatic scrapping of the assets past their service life (every second
//                one); bound: the same read and one update of those assets.
//   rent         the day rent of every asset's lending; bound: the one update.
//   balance      the in/out registration of stock materials for March (the report's builder: its
//                work table filled from the approved registrations, four per asset, the running
//                balance per name and model written, the result read); bound: the work table
//                emptied, the same insert, one windowed update partitioned by the exact name and
//                the same read. The program sums each name (as its column compares, blind to
//                letter case) in one pass and numbers runs only from where a name's exact text
//                changes; here no two names differ in case alone, so both write the same balances.
// Each run is undone before the next one, so every run starts from the same data.
#include "platform/sys/heap_tuning.h"
#include "platform/db/recordset.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "payroll/payroll_months.h"
#include "list_rules/equipment_jobs.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "records/rules/equipment_stats.h"
#include "template_set.h"
#include "reports/window/analysis_dispatch.h"
#include "reports/analysis/equipment_analyses.h"
#include "reports/work/work_tables.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace {

int gAssets = 100;
int gEmployees = 200;
int gRuns = 3;
QString gPgServer;
QString gPgUser = QStringLiteral("postgres");

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void run(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    if (!db.Execute(sql, params))
        qFatal("setup failed: %s\n%s", qPrintable(db.LastError()), qPrintable(sql));
}

const QString kNumbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");

QStringList extraItems()
{
    QStringList out;
    for (int i = 1; i <= 25; ++i)
        out << QStringLiteral("XM%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// A date text as a value of a date column: the server wants the type named, SQLite keeps the text.
QString dateValue(const DbTool &db, const QString &text)
{
    return db.DBType == DbTool::PostgreSQL ? QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(text) : text;
}

void fill(DbTool &db)
{
    run(db, QStringLiteral("INSERT INTO EquipMent (ID, Code, Name) ") + kNumbers
                + QStringLiteral("SELECT i, 'E' || i, '设备' || i FROM n"),
        {gAssets});
    // Ten days of figures per asset in March, two cost rows, and a February month row for every
    // second asset (its quarter and year rows exist).
    run(db, QStringLiteral("INSERT INTO Equip_Days (ID, ObjID, DateN, MonthN, LJYZHours, YZMoney) ") + kNumbers
                + QStringLiteral("SELECT i, (i - 1) / 10 + 1, %1, %2, 1.5, 100 FROM n")
                      .arg(dateValue(db, QStringLiteral("'2024-03-' || (10 + i % 10) || ' 00:00:00'")),
                           dateValue(db, QStringLiteral("'2024-03-01 00:00:00'"))),
        {gAssets * 10});
    run(db, QStringLiteral("INSERT INTO Equip_FY (ID, ObjID, TJDate, ZJF, WXF) ") + kNumbers
                + QStringLiteral("SELECT i, (i - 1) / 2 + 1, %1, 30, 5 FROM n").arg(dateValue(db, QStringLiteral("'2024-03-15 00:00:00'"))),
        {gAssets * 2});
    run(db, QStringLiteral("INSERT INTO Equip_TJD (ID, ObjID, TJYear, TJMonth, TJSeason, TJDate, ZDDays, WHDays) ") + kNumbers
                + QStringLiteral("SELECT i, 2 * i, 2024, 2, 1, '2024-02-01', 22, 20 FROM n"),
        {gAssets / 2});
    run(db, QStringLiteral("INSERT INTO Equip_TJS (ID, ObjID, TJYear, TJSeason, TJDate, ZDDays, WHDays, WHDays2) ") + kNumbers
                + QStringLiteral("SELECT i, 2 * i, 2024, 1, '2024-01-01', 22, 20, 20 FROM n"),
        {gAssets / 2});
    run(db, QStringLiteral("INSERT INTO Equip_TJY (ID, ObjID, TJYear, ZDDays, WHDays, WHDays1) ") + kNumbers
                + QStringLiteral("SELECT i, 2 * i, 2024, 22, 20, 20 FROM n"),
        {gAssets / 2});

    // Every asset is lent once and rents by the day; every second one is past its service life.
    run(db, QStringLiteral("UPDATE EquipMent SET UseState = '完好', DayRent = 12.5, UseYears = 5, BeginDate = CASE WHEN ID % 2 = 0"
                           " THEN %1 ELSE %2 END")
                .arg(dateValue(db, QStringLiteral("'2000-01-01 00:00:00'")), dateValue(db, QStringLiteral("'2024-01-01 00:00:00'"))));
    run(db, QStringLiteral("INSERT INTO Equip_IO (ID, ObjID, ZCIOType, JCDate) ") + kNumbers
                + QStringLiteral("SELECT i, i, '借出', %1 FROM n").arg(dateValue(db, QStringLiteral("'2024-03-01 08:00:00'"))),
        {gAssets});

    // The payroll: one set, its employees, a default month with a line of 30 items each.
    for (const QString &item : extraItems())
        run(db, QStringLiteral("ALTER TABLE GZ_GZDetail ADD %1 NUMERIC(14,2)").arg(item));
    db.ForgetSchema();
    run(db, QStringLiteral("INSERT INTO GZ_ZTB (ID, Name) VALUES (1, '工资')"));
    run(db, QStringLiteral("INSERT INTO RS_Employee (ID, Code, Name) ") + kNumbers
                + QStringLiteral("SELECT i, 'P' || i, '职员' || i FROM n"),
        {gEmployees});
    run(db, QStringLiteral("INSERT INTO GZ_ZTRYB (ID, ZTID, EmpID, OrderNo) ") + kNumbers + QStringLiteral("SELECT i, 1, i, i FROM n"),
        {gEmployees});
    run(db, QStringLiteral("INSERT INTO GZ_GZZT (ID, ZTID, Name, GZYear, GZMonth, IsDft) VALUES (1, 1, '缺省', 2024, 1, 1)"));
    QString items = QStringLiteral("JBGZ, JJ, BT, KK, SDS");
    QString values = QStringLiteral("3000 + i % 7, 120.5, 80, 10.25, 3");
    for (const QString &item : extraItems()) {
        items += QStringLiteral(", ") + item;
        values += QStringLiteral(", 1.5 + i % 3");
    }
    run(db, QStringLiteral("INSERT INTO GZ_GZDetail (ID, ObjID, EmpID, ") + items + QStringLiteral(") ") + kNumbers
                + QStringLiteral("SELECT i, 1, i, ") + values + QStringLiteral(" FROM n"),
        {gEmployees});
    if (db.DBType == DbTool::PostgreSQL)
        run(db, QStringLiteral("ANALYZE"));
}

// The bound's statements, sent bare on the set's own connection in one transaction; the number
// sent.
int bare(DbTool &db, const QList<QPair<QString, QVariantList>> &statements)
{
    QSqlDatabase &d = db.Database();
    if (!d.transaction())
        qFatal("bare begin failed: %s", qPrintable(d.lastError().text()));
    int sent = 0;
    for (const auto &[sql, params] : statements) {
        QSqlQuery q(d);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            qFatal("bare prepare failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
        for (const QVariant &v : params)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("bare statement failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
        // The record (a field list built anew on every call) is asked for once, not once per row.
        const int columns = q.isSelect() ? q.record().count() : 0;
        while (q.next())
            for (int c = 0; c < columns; ++c)
                (void)q.value(c);
        ++sent;
    }
    if (!d.commit())
        qFatal("bare commit failed: %s", qPrintable(d.lastError().text()));
    return sent;
}

struct Case {
    const char *name;
    std::function<void()> routine;
    std::function<int()> bound; // the statements it sent
    std::function<void()> undo;
};

void measure(DbTool &db, const Case &c)
{
    double best = std::numeric_limits<double>::max();
    double bestBound = best;
    quint64 statements = 0;
    int boundStatements = 0;
    std::printf("%-12s", c.name);
    for (int r = 0; r < gRuns; ++r) {
        const quint64 before = db.Statements();
        auto start = Clock::now();
        c.routine();
        const double t = seconds(start);
        statements = db.Statements() - before;
        c.undo();
        start = Clock::now();
        boundStatements = c.bound();
        const double b = seconds(start);
        c.undo();
        best = std::min(best, t);
        bestBound = std::min(bestBound, b);
        std::printf(" %.3f/%.3f", t, b);
    }
    std::printf("  best %.3f s, bound %.3f s, ratio %.2f, statements %llu (bound %d)\n", best, bestBound, best / bestBound,
                static_cast<unsigned long long>(statements), boundStatements);
    std::fflush(stdout);
}

QString maxId(DbTool &db, const char *table)
{
    return db.Scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM %1").arg(QString::fromLatin1(table))).toString();
}

} // namespace

int main(int argc, char **argv)
{
    HeapTuning::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const QString v = QString::fromLocal8Bit(argv[i + 1]);
        if (a == QLatin1String("--assets"))
            gAssets = v.toInt();
        else if (a == QLatin1String("--employees"))
            gEmployees = v.toInt();
        else if (a == QLatin1String("--runs"))
            gRuns = std::max(1, v.toInt());
        else if (a == QLatin1String("--pg-server"))
            gPgServer = v;
        else if (a == QLatin1String("--pg-user"))
            gPgUser = v;
        else
            continue;
        ++i;
    }
    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys");
    if (!gDbSys->Open())
        qFatal("cannot open the system template");
    bench::TemplateSet set(gPgServer, gPgUser, QStringLiteral("bench_months_"));
    gDbData = set.Open();
    glngDBType = gDbData->DBType;
    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");
    glngZDDays = 22;
    glngWHDays = 22;
    glngUseZRDaysLY = 0;
    glngUseZRDaysWH = 0;
    DbTool &db = *gDbData;
    fill(db);
    std::printf("%s, %d assets, %d employees x 30 items; per run: program/bound seconds\n",
                db.DBType == DbTool::PostgreSQL ? "PostgreSQL" : "SQLite", gAssets, gEmployees);

    const QString marchStart = QStringLiteral("2024-03-01 00:00:00");
    const QString marchEnd = QStringLiteral("2024-03-31 23:59:59");
    const auto noUndo = [] {};
    // An analysis of grid kind `gridType` for March run by `build`, its result read to the end.
    const auto analyseMarch = [&](const char *what, int gridType, const std::function<void(mdlRpt::AnalysisRun &)> &build) {
        std::unique_ptr<Recordset> rs;
        mdlRpt::AnalysisRun r;
        r.GridType = gridType;
        r.Rs = &rs;
        r.Start = QDateTime::fromString(marchStart, u"yyyy-MM-dd HH:mm:ss");
        r.End = QDateTime::fromString(marchEnd, u"yyyy-MM-dd HH:mm:ss");
        build(r);
        if (!r.Status.isEmpty())
            qFatal("%s failed: %s", what, qPrintable(r.Status));
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        }
    };
    const Case statistics{
        "statistics",
        [&] { analyseMarch("statistics", 6122, [](mdlRpt::AnalysisRun &r) { mdlRpt::AnlySBTJ(r); }); },
        [&] {
            const QVariantList period{marchStart, marchEnd};
            return bare(db, {{QStringLiteral("WITH h AS MATERIALIZED (SELECT ObjID, SUM(COALESCE(LJYZHours,0)) AS V FROM Equip_Days"
                                             " WHERE DateN >= ? AND DateN <= ? GROUP BY ObjID),"
                                             " i AS MATERIALIZED (SELECT ObjID, SUM(COALESCE(YZMoney,0)) AS V FROM Equip_Days"
                                             " WHERE MonthN >= ? AND MonthN <= ? GROUP BY ObjID),"
                                             " c AS MATERIALIZED (SELECT ObjID, SUM(COALESCE(ZJF,0)+COALESCE(GPSF,0)+COALESCE(RYFY,0)"
                                             "+COALESCE(RANYOU,0)+COALESCE(WXF,0)) AS V FROM Equip_FY"
                                             " WHERE TJDate >= ? AND TJDate <= ? GROUP BY ObjID)"
                                             " UPDATE EquipMent SET LJYZHours = COALESCE(s.HV, 0), InMoney = COALESCE(s.IV, 0),"
                                             " OutMoney = COALESCE(s.CV, 0) FROM (SELECT e.ID AS AssetID, h.V AS HV, i.V AS IV, c.V AS CV"
                                             " FROM EquipMent e LEFT JOIN h ON h.ObjID = e.ID LEFT JOIN i ON i.ObjID = e.ID"
                                             " LEFT JOIN c ON c.ObjID = e.ID) s WHERE s.AssetID = EquipMent.ID"),
                              period + period + period},
                             {QStringLiteral("SELECT *, InMoney - OutMoney AS YKMoney, (InMoney - OutMoney) / InMoney AS PerYK"
                                             " FROM EquipMent WHERE InMoney > 0 ORDER BY Code, ID"),
                              {}}});
        },
        noUndo};
    measure(db, statistics);

    // The good-days run starts each time from the set as it was made.
    const QString tjd = maxId(db, "Equip_TJD"), tjs = maxId(db, "Equip_TJS"), tjy = maxId(db, "Equip_TJY");
    const Case goodDays{
        "good days",
        [&] {
            QString error;
            if (!mdlRpt::CalcEquipTJ(db, 2024, 3, error))
                qFatal("good days failed: %s", qPrintable(error));
        },
        [&] {
            const QString added = QStringLiteral(" IN (SELECT ObjID FROM Equip_TJD WHERE TJYear = 2024 AND TJMonth = 3)");
            const QString sums = QStringLiteral("SELECT ObjID, SUM(ZDDays) AS ZD, SUM(WHDays) AS WH, SUM(XCGZDays) AS GZ,"
                                                " SUM(XCWHDays) AS XW, SUM(CASE WHEN TJSeason = 1 THEN WHDays ELSE 0 END) AS QWH,"
                                                " SUM(CASE WHEN TJSeason = 1 THEN XCGZDays ELSE 0 END) AS QGZ,"
                                                " SUM(CASE WHEN TJSeason = 1 THEN XCWHDays ELSE 0 END) AS QXW FROM Equip_TJD");
            return bare(
                db,
                {{QStringLiteral("INSERT INTO Equip_TJD (ID, ObjID, WHDays, TJDate, TJYear, TJMonth, TJSeason, ZDDays)"
                                 " SELECT (SELECT COALESCE(MAX(ID), 0) FROM Equip_TJD) + ROW_NUMBER() OVER (ORDER BY M.ID), M.ID,"
                                 " 22, '2024-03-01', 2024, 3, 1, 22 FROM EquipMent M WHERE NOT EXISTS (SELECT 1 FROM Equip_TJD T"
                                 " WHERE T.ObjID = M.ID AND T.TJYear = 2024 AND T.TJMonth = 3)"),
                  {}},
                 {QStringLiteral("INSERT INTO Equip_TJS (ID, ObjID, TJYear, TJSeason, TJDate)"
                                 " SELECT (SELECT COALESCE(MAX(ID), 0) FROM Equip_TJS) + ROW_NUMBER() OVER (ORDER BY A.ObjID),"
                                 " A.ObjID, 2024, 1, '2024-01-01' FROM (SELECT ObjID FROM Equip_TJD WHERE TJYear = 2024"
                                 " AND TJMonth = 3) A WHERE NOT EXISTS (SELECT 1 FROM Equip_TJS Q WHERE Q.ObjID = A.ObjID"
                                 " AND Q.TJYear = 2024 AND Q.TJSeason = 1)"),
                  {}},
                 {QStringLiteral("UPDATE Equip_TJS SET ZDDays = ROUND(s.ZD), WHDays = ROUND(s.WH), WHDays3 = 22,"
                                 " XCGZDays = s.GZ, XCGZDays3 = 0, XCWHDays = s.XW, XCWHDays3 = 0 FROM (")
                      + sums + QStringLiteral(" WHERE TJYear = 2024 AND TJSeason = 1 AND ObjID") + added
                      + QStringLiteral(" GROUP BY ObjID) s WHERE Equip_TJS.ObjID = s.ObjID AND Equip_TJS.TJYear = 2024"
                                       " AND Equip_TJS.TJSeason = 1"),
                  {}},
                 {QStringLiteral("INSERT INTO Equip_TJY (ID, ObjID, TJYear)"
                                 " SELECT (SELECT COALESCE(MAX(ID), 0) FROM Equip_TJY) + ROW_NUMBER() OVER (ORDER BY A.ObjID),"
                                 " A.ObjID, 2024 FROM (SELECT ObjID FROM Equip_TJD WHERE TJYear = 2024 AND TJMonth = 3) A"
                                 " WHERE NOT EXISTS (SELECT 1 FROM Equip_TJY Y WHERE Y.ObjID = A.ObjID AND Y.TJYear = 2024)"),
                  {}},
                 {QStringLiteral("UPDATE Equip_TJY SET ZDDays = ROUND(s.ZD), WHDays = ROUND(s.WH), WHDays1 = s.QWH,"
                                 " XCGZDays = ROUND(s.GZ), XCGZDays1 = s.QGZ, XCWHDays = ROUND(s.XW), XCWHDays1 = s.QXW FROM (")
                      + sums + QStringLiteral(" WHERE TJYear = 2024 AND ObjID") + added
                      + QStringLiteral(" GROUP BY ObjID) s WHERE Equip_TJY.ObjID = s.ObjID AND Equip_TJY.TJYear = 2024"),
                  {}}});
        },
        [&] {
            run(db, QStringLiteral("DELETE FROM Equip_TJD WHERE ID > ?"), {tjd});
            run(db, QStringLiteral("DELETE FROM Equip_TJS WHERE ID > ?"), {tjs});
            run(db, QStringLiteral("DELETE FROM Equip_TJY WHERE ID > ?"), {tjy});
        }};
    measure(db, goodDays);

    QString items = QStringLiteral("JBGZ, JJ, BT, KK, SDS");
    for (const QString &item : extraItems())
        items += QStringLiteral(", ") + item;
    QString copied;
    for (const QString &item : items.split(QStringLiteral(", ")))
        copied += (copied.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("%1 = D.%1").arg(item);
    const Case addMonth{
        "add month",
        [&] {
            const mdlPayroll::AddedMonth added = mdlPayroll::AddMonth(db, 1, 2024, 2);
            if (added.ID <= 0)
                qFatal("add month failed: %s", qPrintable(added.Refusal));
        },
        [&] {
            // The same reads and writes: the default lines' items read once (the month refuses a
            // value that is no amount), each employee once in the set's order, each taking the items
            // of their last default line.
            return bare(db, {{QStringLiteral("INSERT INTO GZ_GZZT (ID, ZTID, Name, GZYear, GZMonth) VALUES (2, 1, '2024年2月', 2024, 2)"), {}},
                             {QStringLiteral("SELECT ") + items + QStringLiteral(" FROM GZ_GZDetail WHERE ObjID = 1 ORDER BY ID"), {}},
                             {QStringLiteral("INSERT INTO GZ_GZDetail (ID, ObjID, EmpID) SELECT (SELECT MAX(ID) FROM GZ_GZDetail)"
                                             " + ROW_NUMBER() OVER (ORDER BY MIN(OrderNo), MIN(ID)), 2, EmpID FROM GZ_ZTRYB"
                                             " WHERE ZTID = 1 GROUP BY EmpID"),
                              {}},
                             {QStringLiteral("UPDATE GZ_GZDetail SET ") + copied
                                  + QStringLiteral(" FROM (SELECT L.* FROM GZ_GZDetail L WHERE L.ObjID = 1 AND L.ID = (SELECT MAX(M.ID)"
                                                   " FROM GZ_GZDetail M WHERE M.ObjID = 1 AND M.EmpID = L.EmpID)) D"
                                                   " WHERE GZ_GZDetail.EmpID = D.EmpID AND GZ_GZDetail.ObjID = 2"),
                              {}}});
        },
        [&] {
            const QString month = db.Scalar(QStringLiteral("SELECT ID FROM GZ_GZZT WHERE GZMonth = 2")).toString();
            run(db, QStringLiteral("DELETE FROM GZ_GZDetail WHERE ObjID = ?"), {month});
            run(db, QStringLiteral("DELETE FROM GZ_GZZT WHERE ID = ?"), {month});
        }};
    measure(db, addMonth);

    // The default month loses a tenth of its lines before each run.
    const auto dropTenth = [&] { run(db, QStringLiteral("DELETE FROM GZ_GZDetail WHERE ObjID = 1 AND EmpID % 10 = 0")); };
    dropTenth();
    const Case missing{
        "missing",
        [&] {
            QString error;
            if (mdlPayroll::AddMissingLines(db, 1, 1, &error) != gEmployees / 10)
                qFatal("missing lines failed: %s", qPrintable(error));
        },
        [&] {
            return bare(db, {{QStringLiteral("INSERT INTO GZ_GZDetail (ID, ObjID, EmpID) SELECT (SELECT MAX(ID) FROM GZ_GZDetail)"
                                             " + ROW_NUMBER() OVER (ORDER BY Z.EmpID), 1, Z.EmpID FROM GZ_ZTRYB Z WHERE Z.ZTID = 1"
                                             " AND NOT EXISTS (SELECT 1 FROM GZ_GZDetail G WHERE G.ObjID = 1 AND G.EmpID = Z.EmpID)"),
                              {}}});
        },
        dropTenth};
    measure(db, missing);

    const QDate june(2024, 6, 1);
    const Case scrapping{
        "scrapping",
        [&] {
            if (!mdlSystem::EquipAutoBF(db, june).Ok)
                qFatal("scrapping failed");
        },
        [&] {
            const QString due = QStringLiteral(" FROM EquipMent WHERE UseState <> '已报废' AND BeginDate IS NOT NULL AND UseYears > 0");
            return bare(db, {{QStringLiteral("SELECT ID, Code, Name, BeginDate, UseYears") + due + QStringLiteral(" ORDER BY ID"), {}},
                             {QStringLiteral("UPDATE EquipMent SET UseState = '已报废' WHERE ID IN (SELECT ID") + due
                                  + QStringLiteral(" AND BeginDate < %1)").arg(dateValue(db, QStringLiteral("'2010-01-01 00:00:00'"))),
                              {}}});
        },
        [&] { run(db, QStringLiteral("UPDATE EquipMent SET UseState = '完好'")); }};
    measure(db, scrapping);
    const Case rent{
        "rent",
        [&] {
            if (!mdlSystem::EquipAutoCalcRent(db, june).Ok)
                qFatal("rent failed");
        },
        [&] {
            const QString days = Dialect::DaysBetween(db.DBType, QStringLiteral("Equip_IO.JCDate"), QStringLiteral("CAST(? AS VARCHAR(10))"));
            return bare(db, {{QStringLiteral("UPDATE Equip_IO SET SumRent = %1 * M.DayRent FROM EquipMent M"
                                             " WHERE M.ID = Equip_IO.ObjID AND Equip_IO.ZCIOType = '借出'")
                                  .arg(days),
                              {june.toString(QStringLiteral("yyyy-MM-dd"))}}});
        },
        noUndo};
    measure(db, rent);

    // Four approved registrations of stock materials per asset in March: two taken in, one issued,
    // one used directly.
    run(db, QStringLiteral("INSERT INTO Equip_ZCIO (ID, ObjID, EquipType, ZCIOType, AmountEx, Price, BillDate, AuthStatus) ") + kNumbers
                + QStringLiteral("SELECT i, (i - 1) / 4 + 1, '库存物资', CASE i % 4 WHEN 1 THEN '入库' WHEN 2 THEN '出库'"
                                 " WHEN 3 THEN '直接领用' ELSE '入库' END, CASE i % 4 WHEN 1 THEN 10 WHEN 2 THEN 3 WHEN 3 THEN 2"
                                 " ELSE 5 END, 12.5, %1, '办理审结' FROM n")
                      .arg(dateValue(db, QStringLiteral("'2024-03-' || (10 + i % 4 * 5) || ' 08:00:00'"))),
        {gAssets * 4});
    if (db.DBType == DbTool::PostgreSQL)
        run(db, QStringLiteral("ANALYZE Equip_ZCIO"));
    const QString workTable = mdlRpt::Frame::UserTableName(QStringLiteral("Anly_EquipIO"));
    const auto exact = [&](const char *column) {
        return db.DBType == DbTool::PostgreSQL ? QStringLiteral("CAST(%1 AS TEXT) COLLATE \"C\"").arg(QLatin1String(column))
                                               : QStringLiteral("%1 COLLATE BINARY").arg(QLatin1String(column));
    };
    const QString registrationColumns = QStringLiteral("Vender,EmpMan,BuyDate,DepartMent,UseDepartMent,SumMary,BillDate,SJSubject,LBSubject,"
                                          "EquipType,LYType,ZCIOType,Code,Name,BarCode,XHType,BGMan,Unit,Price,SumP,AccountType,"
                                          "GroupID,AmountEx,Amount1,SumP1,Amount2,SumP2");
    const Case balance{
        "balance",
        [&] {
            analyseMarch("balance", 6097, [](mdlRpt::AnalysisRun &r) { mdlRpt::AnlyEquipIO(r, QStringLiteral("库存物资")); });
        },
        [&] {
            const QString order = QStringLiteral("ORDER BY NameX, BillDate, ID");
            return bare(
                db,
                {{QStringLiteral("DELETE FROM %1").arg(workTable), {}},
                 {QStringLiteral("INSERT INTO %1 (NameX, MemoF, %2) SELECT COALESCE(Name,'') || '_' || COALESCE(XHType,''),"
                                 " %3 || '_' || EmpMan || '_' || Vender, %2 FROM v_Equip_ZCIOEx"
                                 " WHERE EquipType = ? AND AuthStatus = ? AND BillDate >= ? AND BillDate <= ?")
                      .arg(workTable, registrationColumns, Dialect::ToText(QStringLiteral("BuyDate"))),
                  {QStringLiteral("库存物资"), QStringLiteral("办理审结"), marchStart, marchEnd}},
                 {QStringLiteral("UPDATE %1 SET Amount3 = b.A3, SumP3 = b.V3 FROM (SELECT ID,"
                                 " SUM(COALESCE(Amount1, 0) - COALESCE(Amount2, 0)) OVER (PARTITION BY %3 %2 ROWS UNBOUNDED PRECEDING) AS A3,"
                                 " SUM(COALESCE(SumP1, 0) - COALESCE(SumP2, 0)) OVER (PARTITION BY %3 %2 ROWS UNBOUNDED PRECEDING) AS V3"
                                 " FROM %1) b WHERE %1.ID = b.ID")
                      .arg(workTable, order, exact("NameX")),
                  {}},
                 {QStringLiteral("SELECT * FROM %1 ").arg(workTable) + order, {}}});
        },
        [&] { run(db, QStringLiteral("DELETE FROM %1").arg(workTable)); }};
    measure(db, balance);

    gDbData.reset();
    return 0;
}
