// A batch pass over ticked rows of a to-do list of many waiting records, as the list window runs
// it (the workflow's batch over the grid, then the ticked rows read again by their IDs), against a
// bare-SQL bound doing the same reads and writes set-based: the records and their last steps read
// once, the history rows added, the records and their to-do rows updated, the rows read again.
//
//   virel-bench-approvals [--records N] [--ticked N] [--rounds N] [--pg CONNINFO]
//
// --records (default: 300, then 100000) waiting member payments, all submitted into the example
// flow and waiting for the maker's group leader; --ticked (default 30) rows passed per batch;
// --rounds (default 3) measured batches of each after one unmeasured. The account set is a copy of
// the SQLite template, or with --pg a database virel_bench_approvals made from the template on that
// server (libpq "key=value" text) and dropped at the end; the system database is the SQLite
// template of the build. Prints per size the best milliseconds of the batch and of its bound, their
// ratio (lower is better), the round trips of each, and for comparison what reading the whole
// to-do list again (as the window did after every batch) costs. Then, on a set of its own, the
// same batch from the to-do list window (offscreen, its total row shown): the rows ticked, the
// batch button pressed, timed until the window has shown the rows it recorded as they now stand,
// cleared their ticks, coloured them and brought its total row up to date; its ratio is against
// the batch alone.

#include "bench_steps.h"
#include "bench_set.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "lists/dlg_customer.h"
#include "lists/list_windows.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/feedback.h"
#include "platform/sys/user_store.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/nav_dispatch.h"
#include "users/users_globals.h"
#include "workflow/auth_step.h"
#include "workflow/list_approval.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using bench::ms;
using bench::fail;
using bench::exec;

using Clock = std::chrono::steady_clock;
constexpr int kFlow = 9001;   // the example flow of member payments
constexpr int kType = 3002;   // member payments
constexpr int kToDo = 4213;   // the to-do list
const QString kLeader = QStringLiteral("李四");
const QString kPgName = QStringLiteral("virel_bench_approvals");

// `records` member payments of 张三 (group 10, led by 李四), the first submitted through the
// workflow and the others copied from it: the same record, history and to-do row under their IDs.
bool seed(int records, ui::Feedback &say)
{
    if (!exec(QStringLiteral("INSERT INTO Sys_UGroup (ID, ParentID, Name) VALUES (10, 0, '一部')"))
        || !exec(QStringLiteral("INSERT INTO Sys_Users (ID, Name, GroupID, AuthGrade) VALUES (11, '张三', 10, 0), (12, '李四', 10, 1)"))
        || !exec(QStringLiteral("INSERT INTO Mem_Pay (ID, Code, BillMan, AuthStatus) VALUES (1, 'CZ1', '张三', '未提交/未通过')")))
        return false;
    gstrUserName = QStringLiteral("张三");
    QString error;
    if (!mdlDoc::SaveAuthInfoOne(*gDbData, *gDbSys, QStringLiteral("会员储值"), kFlow, kType, QStringLiteral("Mem_Pay"), 1, {}, {},
                                 {}, -1, error, say))
        return fail(QStringLiteral("submit: ") + error);
    const QString copies = QStringLiteral("WITH RECURSIVE N(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM N WHERE K + 1 < ?) ");
    const auto columnsOf = [](const QString &table, const QStringList &skip) {
        QStringList out;
        for (const QString &c : gDbData->Columns(table))
            if (!skip.contains(c, Qt::CaseInsensitive))
                out << c;
        return out;
    };
    const QStringList pay = columnsOf(QStringLiteral("Mem_Pay"), {QStringLiteral("ID"), QStringLiteral("Code")});
    const QStringList step = columnsOf(QStringLiteral("OA_AuthStep"), {QStringLiteral("ID"), QStringLiteral("ObjID")});
    const QStringList todo = columnsOf(QStringLiteral("OA_FlowAuthList"), {QStringLiteral("ID"), QStringLiteral("ObjID"), QStringLiteral("Code")});
    if (!gDbData->BeginTrans())
        return fail(gDbData->LastError());
    const bool ok =
        exec(copies + QStringLiteral("INSERT INTO Mem_Pay (ID, Code, %1) SELECT 1 + K, 'CZ' || CAST(1 + K AS TEXT), %1 FROM Mem_Pay, N WHERE ID = 1")
                          .arg(pay.join(QStringLiteral(", "))),
             {records})
        && exec(copies + QStringLiteral("INSERT INTO OA_AuthStep (ID, ObjID, %1) SELECT S.ID + K, 1 + K, %2 FROM OA_AuthStep AS S, N WHERE S.ObjID = 1")
                             .arg(step.join(QStringLiteral(", ")), QStringLiteral("S.") + step.join(QStringLiteral(", S."))),
                {records})
        && exec(copies + QStringLiteral("INSERT INTO OA_FlowAuthList (ID, ObjID, Code, %1) SELECT T.ID + K, 1 + K, 'CZ' || CAST(1 + K AS TEXT), %2"
                                        " FROM OA_FlowAuthList AS T, N WHERE T.ObjID = 1")
                             .arg(todo.join(QStringLiteral(", ")), QStringLiteral("T.") + todo.join(QStringLiteral(", T."))),
                {records});
    if (!ok || !gDbData->CommitTrans())
        return fail(QStringLiteral("seed: ") + gDbData->LastError());
    return exec(gDbData->DBType == DbTool::PostgreSQL ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE"));
}

const QString kWaiting = QStringLiteral("SELECT * FROM OA_FlowAuthList WHERE NextAuthMan LIKE ? ORDER BY ObjID");
const QString kWaitingColumns = QStringLiteral("SELECT ID, OrderCaption, BillMan, FlowID, DBID, ObjID, AuthStepNo FROM OA_FlowAuthList"
                                               " WHERE NextAuthMan LIKE ? ORDER BY ObjID");
QVariant waitingFor(const QString &user)
{
    return QStringLiteral("%") + user + QStringLiteral(",%");
}

// The to-do list of the leader as the window loads it, under the tick-all row, the first `ticked`
// rows passed.
bool loadGrid(FlexGrid &grid, int ticked)
{
    const QStringList keys{QStringLiteral("ID"), QStringLiteral("OrderCaption"), QStringLiteral("BillMan"), QStringLiteral("FLowID"),
                           QStringLiteral("DBID"), QStringLiteral("ObjID"), QStringLiteral("AuthStepNo"), QStringLiteral("@AuthNote"),
                           QStringLiteral("@AuthNoPass"), QStringLiteral("@AuthPass"), QStringLiteral("@IsLock")};
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.SetCols(int(keys.size()));
    for (int c = 0; c < keys.size(); ++c) {
        grid.SetColKey(c, keys.at(c));
        // The tick columns are check-box columns, as the list window adds them.
        if (keys.at(c).startsWith(QLatin1Char('@')) && keys.at(c) != QLatin1String("@AuthNote"))
            grid.SetColDataType(c, flex::TypeBoolean);
    }
    grid.SetRows(2); // the tick-all row
    const bool ok = gDbData->ReadValues(kWaitingColumns, {waitingFor(kLeader)}, [&grid](const DbRow &r) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << r.value(c).toString();
        cells << QString() << QStringLiteral("False") << QStringLiteral("False") << QString();
        grid.SetRowCells(row, 0, cells);
        return true;
    });
    if (!ok)
        return fail(gDbData->LastError());
    for (int r = 2; r < std::min(grid.Rows(), 2 + ticked); ++r)
        grid.SetTextMatrix(r, grid.ColIndex(u"@AuthPass"), QStringLiteral("True"));
    return grid.Rows() >= 2 + ticked || fail(QStringLiteral("too few waiting rows"));
}

struct Round
{
    double ms = 0;
    quint64 statements = 0;
};

// The batch of the window, then its ticked rows read again by their IDs.
bool programRound(int ticked, ui::Feedback &say, Round &out)
{
    FlexGrid grid;
    if (!loadGrid(grid, ticked))
        return false;
    gstrUserName = kLeader;
    const quint64 before = gDbData->Statements();
    const Clock::time_point start = Clock::now();
    const QString summary =
        mdlDoc::SaveAuthInfoAll(*gDbData, *gDbSys, 1, QStringLiteral("审批事项"), grid.Model(), kToDo, QStringLiteral("OA_FlowAuthList"), 0, say);
    QStringList marks;
    QVariantList values{waitingFor(kLeader)};
    for (int r = 2; r < 2 + ticked; ++r) {
        marks << QStringLiteral("?");
        values << grid.TextMatrix(r, grid.ColIndex(u"ID")).toLongLong();
    }
    const auto again = gDbData->OpenReadOnly(kWaiting.left(kWaiting.indexOf(QStringLiteral(" ORDER"))) + QStringLiteral(" AND ID IN (")
                                                 + marks.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY ObjID"),
                                             values);
    out.ms = ms(start, Clock::now());
    out.statements = gDbData->Statements() - before;
    if (!again)
        return fail(gDbData->LastError());
    return summary == QStringLiteral("已经提交[%1]条记录").arg(ticked) || fail(QStringLiteral("batch: ") + summary);
}

// The same passes sent bare and set-based.
bool boundRound(int ticked, Round &out)
{
    QList<qint64> objects;
    {
        FlexGrid grid;
        if (!loadGrid(grid, ticked))
            return false;
        for (int r = 2; r < 2 + ticked; ++r)
            objects << grid.TextMatrix(r, grid.ColIndex(u"ObjID")).toLongLong();
    }
    QStringList marks;
    QVariantList keys;
    for (const qint64 id : objects) {
        marks << QStringLiteral("?");
        keys << id;
    }
    const QString in = QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
    const QVariant now = QStringLiteral("2026-03-02 12:00:00");
    const quint64 before = gDbData->Statements();
    const Clock::time_point start = Clock::now();
    if (!gDbData->BeginTrans())
        return fail(gDbData->LastError());
    // The records, their last steps and the flow's steps, each read once.
    const auto records = gDbData->OpenRecordset(QStringLiteral("SELECT * FROM Mem_Pay WHERE ID") + in, keys);
    const auto steps = gDbData->OpenRecordset(
        QStringLiteral("SELECT ObjID, StepNo, NextAuthMan, AuthMan FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? AND ObjID") + in
            + QStringLiteral(" ORDER BY ObjID, ID DESC"),
        QVariantList{kType, kFlow} + keys);
    const auto flow = gDbData->OpenRecordset(QStringLiteral("SELECT StepNo, Name, AuthManList FROM OA_FlowStep WHERE ObjID = ? ORDER BY StepNo"),
                                             {kFlow});
    if (!records || !steps || !flow)
        return fail(gDbData->LastError());
    const int first = gDbData->Scalar(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM OA_AuthStep")).toInt();
    QStringList rows;
    QVariantList values;
    for (int i = 0; i < objects.size(); ++i) {
        rows << QStringLiteral("(?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)");
        values << first + i << kType << kFlow << objects.at(i) << QStringLiteral("部门审核") << now << kLeader
               << QStringLiteral("通过") << QStringLiteral("同意") << QStringLiteral("Admin,") << QStringLiteral("审结");
    }
    const QString passed = QStringLiteral("AuthStepName = '部门审核', AuthStepNo = '1', AuthTime = ?, AuthMan = ?, AuthResult = '通过',"
                                          " AuthStatus = '等待办理', NextAuthMan = 'Admin,', AuthEdManList = ?");
    const QString edList = QStringLiteral("张三,李四,");
    const bool ok =
        exec(QStringLiteral("INSERT INTO OA_AuthStep (ID, DBID, FlowID, ObjID, StepName, StepNo, AuthTime, AuthMan, AuthResult, AuthNote,"
                            " NextAuthMan, AuthStatus) VALUES ")
                 + rows.join(QStringLiteral(", ")),
             values)
        && exec(QStringLiteral("UPDATE Mem_Pay SET ") + passed + QStringLiteral(", AuthNote = '同意', FlowID = ?, FlowSDate = ? WHERE ID") + in,
                QVariantList{now, kLeader, edList, kFlow, now} + keys)
        && exec(QStringLiteral("UPDATE OA_FlowAuthList SET ") + passed + QStringLiteral(" WHERE DBID = ? AND FlowID = ? AND ObjID") + in,
                QVariantList{now, kLeader, edList, kType, kFlow} + keys);
    if (!ok || !gDbData->CommitTrans())
        return fail(gDbData->LastError());
    const auto again = gDbData->OpenReadOnly(
        QStringLiteral("SELECT * FROM OA_FlowAuthList WHERE NextAuthMan LIKE ? AND DBID = ? AND ObjID") + in + QStringLiteral(" ORDER BY ObjID"),
        QVariantList{waitingFor(kLeader), kType} + keys);
    out.ms = ms(start, Clock::now());
    out.statements = gDbData->Statements() - before;
    return again || fail(gDbData->LastError());
}

// The account set of one size: a copy of the SQLite template in `dir`, or with `pg` a fresh
// database on that server (kept in `server` to drop it at the end).
bool openSet(const QString &pg, const QTemporaryDir &dir, std::unique_ptr<DbTool> &server)
{
    if (!pg.isEmpty()) {
        server = std::make_unique<DbTool>();
        server->DBType = DbTool::PostgreSQL;
        server->ApplyConnInfo(pg + QStringLiteral(" dbname=postgres"));
        QString error;
        if (!server->Open() || !TemplateData::MakePostgres(*server, QStringLiteral("acct"), kPgName, true, &error))
            return fail(QStringLiteral("PostgreSQL: ") + error + server->LastError());
        gDbData = DbTool::SameServer(*server, kPgName);
    } else {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("set.sys"));
        QString error;
        if (!TemplateData::MakeSqlite(QStringLiteral("acct"), path, &error))
            return fail(error);
        gDbData = std::make_unique<DbTool>();
        gDbData->Source = path;
    }
    glngDBType = int(gDbData->DBType);
    return gDbData->Open() || fail(QStringLiteral("cannot open the account set"));
}

void closeSet(std::unique_ptr<DbTool> &server)
{
    gDbData.reset();
    if (server)
        server->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + kPgName);
}

// The leader's to-do list window, its first `ticked` waiting rows passed with its batch button,
// until the window has brought the rows it recorded up to date.
bool windowRound(int ticked, Round &out)
{
    gstrUserName = kLeader;
    mdlNav::WinCmdMsg(1431);
    QCoreApplication::processEvents();
    dlgCustomer *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = qobject_cast<dlgCustomer *>(top); list && list->isVisible())
            w = list;
    if (!w)
        return fail(QStringLiteral("the to-do list did not open"));
    FlexGrid &grid = *w->grdPage;
    const int pass = grid.ColIndex(u"@AuthPass");
    // Under the tick-all row.
    const int first = grid.FixedRows() + 1;
    if (pass < 0 || grid.Rows() < first + ticked)
        return fail(QStringLiteral("too few rows in the to-do list: %1").arg(grid.Rows()));
    for (int r = first; r < first + ticked; ++r)
        grid.SetTextMatrix(r, pass, QStringLiteral("True"));
    const quint64 before = gDbData->Statements();
    const Clock::time_point start = Clock::now();
    w->tbrTop_ButtonClick(QStringLiteral("BatchSubmit"));
    out.ms = ms(start, Clock::now());
    out.statements = gDbData->Statements() - before;
    const int left = grid.Rows();
    w->close();
    QCoreApplication::processEvents();
    return left > 0 || fail(QStringLiteral("the to-do list emptied"));
}

// The batch from the window against the batch alone, on a set of its own.
bool measureWindow(int records, int ticked, int rounds, const QString &pg, double batchMs, ui::Feedback &say)
{
    std::unique_ptr<DbTool> server;
    QTemporaryDir dir;
    bool ok = openSet(pg, dir, server) && seed(records, say);
    Round best{1e12, 0};
    for (int r = 0; ok && r <= rounds; ++r) {
        Round w;
        ok = windowRound(ticked, w);
        if (ok && r > 0 && w.ms < best.ms)
            best = w;
    }
    if (ok)
        std::printf("  %d records, %d ticked, from the window: %.1f ms (%llu round trips), %.2f times the batch alone\n", records, ticked,
                    best.ms, static_cast<unsigned long long>(best.statements), best.ms / batchMs);
    closeSet(server);
    return ok;
}

bool measure(int records, int ticked, int rounds, const QString &pg, ui::Feedback &say, double &batchMs)
{
    std::unique_ptr<DbTool> server;
    QTemporaryDir dir;
    if (!openSet(pg, dir, server))
        return false;
    bool ok = seed(records, say);
    Round bestProgram{1e12, 0}, bestBound{1e12, 0};
    for (int r = 0; ok && r <= rounds; ++r) {
        Round p, b;
        ok = programRound(ticked, say, p) && boundRound(ticked, b);
        if (ok && r > 0) {
            if (p.ms < bestProgram.ms)
                bestProgram = p;
            if (b.ms < bestBound.ms)
                bestBound = b;
        }
    }
    if (ok) {
        // What the window read after every batch before: the whole list again.
        double reload = 1e12;
        for (int r = 0; r < 3; ++r)
            reload = std::min(reload, bench::BareRead(gDbData->Database(), kWaiting, {waitingFor(kLeader)}) * 1000);
        std::printf("  %d records, %d ticked: batch %.1f ms (%llu round trips), bound %.1f ms (%llu), ratio %.2f;"
                    " the whole list read again %.1f ms\n",
                    records, ticked, bestProgram.ms, static_cast<unsigned long long>(bestProgram.statements), bestBound.ms,
                    static_cast<unsigned long long>(bestBound.statements), bestProgram.ms / bestBound.ms, reload);
        batchMs = bestProgram.ms;
    }
    closeSet(server);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes;
    int ticked = 30, rounds = 3;
    QString pg;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc)
            sizes << std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--ticked") == 0 && i + 1 < argc)
            ticked = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            pg = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--records N]... [--ticked N] [--rounds N] [--pg CONNINFO]\n", argv[0]);
            return 2;
        }
    }
    if (sizes.isEmpty())
        sizes = {300, 100000};
    QTemporaryDir home;
    qputenv("VIREL_HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkpath(QStringLiteral("Log"));
    const QString sysFile = QDir(home.path()).filePath(QStringLiteral("qxcfg.sys"));
    if (!QFile::copy(QStringLiteral(VIREL_TEMPLATE_DIR "/qxcfg.sys"), sysFile))
        return fail(QStringLiteral("no system template in " VIREL_TEMPLATE_DIR)) ? 0 : 1;
    gDbSys = std::make_unique<DbTool>();
    gDbSys->Source = sysFile;
    if (!gDbSys->Open())
        return 1;
    glngSoftID = 14;
    glngSysVer = 4;
    glngUserID = 1;
    glngPermUserID = 1;
    glngAutoLog = 1;
    RegisterListWindows();
    // The list window shows its total row, and every message box is answered.
    UserStore::SetPath(QDir(home.path()).filePath(QStringLiteral("registry.ini")));
    mdlReg::SaveRegSetting(QStringLiteral("dlgCustomerchkShowSum"), 1);
    ui::ScriptedDialogs dialogs;
    ui::QuietFeedback say;
    std::printf("%s, batch pass over a to-do list, best of %d rounds\n", pg.isEmpty() ? "SQLite" : "PostgreSQL", rounds);
    for (const int records : sizes) {
        // Every round passes rows of its own: the program's and the bound's batches of each round.
        if (records < 2 * ticked * (rounds + 1))
            return fail(QStringLiteral("too few records for the rounds")) ? 0 : 1;
        double batchMs = 0;
        if (!measure(records, ticked, rounds, pg, say, batchMs) || !measureWindow(records, ticked, rounds, pg, batchMs, say))
            return 1;
    }
    gDbSys.reset();
    return 0;
}
