// A stored sales issue of many lines opened in the bill window, one quantity changed and the bill
// saved, under the offscreen platform, against the same bill read, changed and saved by the bill
// editor alone (the same posting, no window): the window's own share of the work.
//
//   virel-bench-bill-window [--lines N] [--rounds N] [--pg CONNINFO]
//
// --lines (default 200) lines of different goods on the bill, --rounds (default 5) measured
// rounds of each after one unmeasured. The account set is a copy of the SQLite template, or with
// --pg a database virel_bench_window made from the template on that server (libpq "key=value"
// text: host, port, user, password) and dropped at the end; the system database is always the
// SQLite template of the build (Data/qxcfg.sys). Prints the best milliseconds of the window's open,
// its save and both, of the editor's round, and the ratio window / editor (lower is better).

#include "bench_steps.h"
#include "platform/sys/heap_tuning.h"
#include "window_program.h"
#include "bills/editing/bill_editor.h"
#include "bills/form/bill_posting.h"
#include "bills/model/cls_mtl.h"
#include "bills/window/bill_windows.h"
#include "bills/window/dlg_order.h"
#include "core/globals.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "core/template_data.h"
#include "fields/units_currencies.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/feedback.h"
#include "platform/ui/dialog_feedback.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/nav_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

constexpr int kIssue = 41;     // the sales issue: kind and bill type
constexpr int kIssueCmd = 1084; // its command
const QString kBill = QStringLiteral("XS000001");

using Clock = std::chrono::steady_clock;

QString goodsCode(int i) { return QStringLiteral("SP%1").arg(i + 1, 5, 10, QLatin1Char('0')); }

// `lines` goods, a warehouse, a customer, a supplier; a receipt of 1,000 of every goods and the
// sales issue of one of each, both through the posting engine.
bool seed(int lines)
{
    for (int i = 0; i < lines; ++i)
        if (!exec(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, CostPrice, Unit) VALUES (?, ?, ?, ?, ?, '个')"),
                  {i + 1, goodsCode(i), QStringLiteral("商品%1").arg(i + 1), 10.0 + i % 50, 5.0 + i % 40}))
            return false;
    if (!exec(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1)"))
        || !exec(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001', '客户乙')"))
        || !exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (1, 'V001', '供应商甲')")))
        return false;
    const auto post = [lines](clsOrder &order, double quantity) {
        MtlLines bill;
        for (int i = 0; i < lines; ++i) {
            auto m = std::make_shared<clsMtl>();
            m->ID = -(i + 1);
            m->Code = goodsCode(i);
            m->name = QStringLiteral("商品%1").arg(i + 1);
            m->Unit = QStringLiteral("个");
            m->CostPrice = 5.0 + i % 40;
            m->SetOriginPrice(order.InOutType == 1 ? m->CostPrice : 10.0 + i % 50);
            m->SetAgio(1);
            m->SetAmount(quantity);
            order.TotalPrice += m->SumP();
            bill.push_back(std::move(m));
        }
        QString why;
        return BillPosting::SaveBill(order, 2, bill, &why) || fail(QStringLiteral("seed: ") + why);
    };
    clsOrder receipt;
    receipt.SetOrderType(31);
    receipt.Code = QStringLiteral("CG000001");
    receipt.BillDate = QStringLiteral("2026-03-02 09:00:00");
    receipt.BillMan = gstrUserName;
    receipt.InOutType = 1;
    receipt.InCK = QStringLiteral("总仓");
    receipt.CustomerCode = QStringLiteral("V001");
    receipt.Vender = QStringLiteral("供应商甲");
    clsOrder issue;
    issue.SetOrderType(kIssue);
    issue.Code = kBill;
    issue.BillDate = QStringLiteral("2026-03-02 10:00:00");
    issue.BillMan = gstrUserName;
    issue.InOutType = -1;
    issue.OutCK = QStringLiteral("总仓");
    issue.CustomerCode = QStringLiteral("C001");
    issue.Customer = QStringLiteral("客户乙");
    issue.Agio = 1;
    return post(receipt, 1000) && post(issue, 1);
}

struct WindowRound
{
    double open = 0, save = 0;
};

// The stored bill opened in its window, the quantity of its first line typed, the bill saved.
bool windowRound(int quantity, int lines, ui::TestScript &dialogs, WindowRound &out)
{
    clsOrder order;
    order.Code = kBill;
    order.SetOrderType(kIssue);
    const Clock::time_point start = Clock::now();
    dlgOrder w;
    w.Init(&order, kIssue, 0, 0, QString());
    w.SetMsgID(kIssueCmd);
    w.show();
    QCoreApplication::processEvents();
    const Clock::time_point opened = Clock::now();
    FlexGrid &g = *w.grdPage;
    if (g.Rows() - g.FixedRows() < lines)
        return fail(QStringLiteral("the window shows %1 rows").arg(g.Rows() - g.FixedRows()));
    w.TypeCell(g.FixedRows(), g.ColIndex(u"Amount"), QString::number(quantity));
    w.ButtonClick(QStringLiteral("Edit"));
    QCoreApplication::processEvents();
    const Clock::time_point saved = Clock::now();
    if (dialogs.lastMessage() != QStringLiteral("保存或修改单据成功！"))
        return fail(QStringLiteral("window save: ") + dialogs.lastMessage());
    out.open = ms(start, opened);
    out.save = ms(opened, saved);
    return true;
}

// The same through the editor alone.
bool editorRound(int quantity, double &out)
{
    const Clock::time_point start = Clock::now();
    BillEditor editor;
    if (!editor.OpenKind(kIssue))
        return fail(QStringLiteral("no sales issue kind"));
    editor.SetMsgID(kIssueCmd);
    const BillEditResult loaded = editor.Load(kBill);
    if (!loaded.Done)
        return fail(QStringLiteral("editor load: ") + loaded.Notice.Text);
    if (!editor.SetLineQuantity(0, quantity).Done)
        return fail(QStringLiteral("editor quantity refused"));
    const BillEditResult saved = editor.Save();
    if (!saved.Done)
        return fail(QStringLiteral("editor save: ") + saved.Notice.Text);
    out = ms(start, Clock::now());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int lines = 200, rounds = 5;
    QString pg;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc)
            lines = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pg") == 0 && i + 1 < argc)
            pg = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--lines N] [--rounds N] [--pg CONNINFO]\n", argv[0]);
            return 2;
        }
    }
    QTemporaryDir home;
    if (!bench::MakeProgramFolder(home))
        return 1;

    const QString pgName = QStringLiteral("virel_bench_window");
    std::unique_ptr<DbTool> server;
    if (const QString error = bench::MakeAccountSet(pg, home, pgName, server); !error.isEmpty()) {
        fail(error);
        return 1;
    }
    if (!gDbData->Open() || !gDbSys->Open()) {
        fail(QStringLiteral("cannot open the databases"));
        return 1;
    }

    bench::SignInAdministrator();
    ui::ScriptedDialogs dialogs;
    ui::DialogFeedback feedback;
    ui::SetFeedback(&feedback);
    mdlGridEx::InitGridDispFromDB();
    RegisterBillWindows();
    if (!seed(lines))
        return 1;

    double bestOpen = 1e12, bestSave = 1e12, bestWindow = 1e12, bestEditor = 1e12;
    for (int r = 0; r <= rounds; ++r) {
        WindowRound w;
        double e = 0;
        if (!windowRound(2 + r % 2, lines, dialogs, w) || !editorRound(3 + r % 2, e))
            return 1;
        if (r == 0)
            continue; // warm-up
        bestOpen = std::min(bestOpen, w.open);
        bestSave = std::min(bestSave, w.save);
        bestWindow = std::min(bestWindow, w.open + w.save);
        bestEditor = std::min(bestEditor, e);
    }
    std::printf("%s, %d-line sales issue, best of %d rounds\n", pg.isEmpty() ? "SQLite" : "PostgreSQL", lines, rounds);
    std::printf("  window: open %.1f ms, save %.1f ms, both %.1f ms\n", bestOpen, bestSave, bestWindow);
    std::printf("  editor (read, change, save without a window): %.1f ms\n", bestEditor);
    std::printf("  ratio window / editor: %.2f\n", bestWindow / bestEditor);

    ui::SetFeedback(nullptr);
    mdlNav::ClearRegistry();
    gDbData.reset();
    gDbSys.reset();
    if (server)
        server->Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + pgName);
    return 0;
}
