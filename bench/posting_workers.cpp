// One workstation posting stock bills as fast as it can, to run several at once against one
// account set:
//   virel-posting-workers --pg "host=/tmp/pg dbname=acct user=postgres" --bills 25 --prefix W1
//   virel-posting-workers --sqlite FILE --bills 25 --prefix W1 --seed 7
// Each bill is a purchase receipt or a sales issue (chosen at random) of --lines lines on goods
// "G001".."G<goods>" in warehouse "W1" or "W2", saved with BillPosting::SaveBill: header, lines,
// stock, cost and partner totals in one transaction. Negative stock is allowed and average
// costing is on. The account set must hold the goods (Pub_CJB rows); the bill numbers are
// "<prefix>-<n>". Receipts name supplier "V1".."V<partners>", issues customer "C1".."C<partners>"
// (with names "supplier k" / "customer k"); the account set must hold those partners.
//
// --churn also works on the program's own earlier bills between saves, while the other programs
// save theirs: now and then it edits an issue (new lines, in the other warehouse, remark "edited"),
// deletes a bill or voids one. The exit code is 0 only when every save, edit, delete and void
// succeeded.
//
// --wait-for-go makes the program connect and load its settings, print "READY" on a line of its
// own and wait for a line on its standard input before its first save, so that a benchmark can
// start its clock once every workstation is connected. With --warm-up K it first saves the first
// K of its bills, as a workstation that has been open a while has read its tables' columns and
// prepared its statements: its first save costs several of its later ones. With --turns T it
// saves the rest in T turns (see workerbills::TurnStart), saying READY and waiting for a word
// before each, so that a benchmark can take turns with its bound.
//
// --stop-after-lines K stops inside the first save once K lines have been stored and posted: the
// program prints "INSIDE-SAVE <bill number>" on a line of its own and then waits for its standard
// input, so a test can kill it in the middle of a save.
// The PostgreSQL password, when one is needed, comes from the connection text or PGPASSWORD.

#include "platform/sys/heap_tuning.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "bills/form/bill_posting.h"
#include "bills/model/bill_lines.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/sys_databases.h"
#include "platform/db/dbtool.h"
#include "worker_bills.h"
#include "worker_set.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <random>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: virel-posting-workers (--pg CONNINFO | --sqlite FILE) --bills N [--prefix P]"
                         " [--goods N] [--lines N] [--partners N] [--churn] [--seed S] [--stop-after-lines K]"
                         " [--wait-for-go [--warm-up K] [--turns T]]\n");
    return 2;
}

// Stands in for the main window's progress bar: the line save reports each stored line here, which
// is where the worker stops when asked to.
class StopInsideSave : public Progress::Display
{
public:
    int stopAfter = 0;  // lines; 0 never stops
    QString billCode;

    void SetProgressOn(const QString &) override { mLines = 0; }
    void SetProgressValue(int value) override
    {
        mValue = value;
        if (stopAfter <= 0 || ++mLines < stopAfter)
            return;
        std::printf("INSIDE-SAVE %s\n", qPrintable(billCode));
        std::fflush(stdout);
        // Blocks until the test kills the process (or closes the input).
        while (std::getchar() != EOF) {
        }
        std::_Exit(3);
    }
    void SetProgressStep(int step) override { mValue += step; }
    int GetProgressValue() const override { return mValue; }
    void SetProgressOff(const QString &) override {}

private:
    int mLines = 0;
    int mValue = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString pg, sqlite, prefix = QStringLiteral("P%1").arg(QCoreApplication::applicationPid());
    int bills = 0, goods = 50, linesPerBill = 10, stopAfter = 0, partners = 3, warmUp = 0, turns = 1;
    bool churn = false;
    bool waitForGo = false;
    unsigned seed = 1;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--pg")) { pg = next; ++i; }
        else if (a == QLatin1String("--sqlite")) { sqlite = next; ++i; }
        else if (a == QLatin1String("--bills")) { bills = next.toInt(); ++i; }
        else if (a == QLatin1String("--prefix")) { prefix = next; ++i; }
        else if (a == QLatin1String("--goods")) { goods = next.toInt(); ++i; }
        else if (a == QLatin1String("--lines")) { linesPerBill = next.toInt(); ++i; }
        else if (a == QLatin1String("--seed")) { seed = next.toUInt(); ++i; }
        else if (a == QLatin1String("--stop-after-lines")) { stopAfter = next.toInt(); ++i; }
        else if (a == QLatin1String("--partners")) { partners = next.toInt(); ++i; }
        else if (a == QLatin1String("--churn")) { churn = true; }
        else if (a == QLatin1String("--wait-for-go")) { waitForGo = true; }
        else if (a == QLatin1String("--warm-up")) { warmUp = next.toInt(); ++i; }
        else if (a == QLatin1String("--turns")) { turns = next.toInt(); ++i; }
        else return usage();
    }
    if (pg.isEmpty() == sqlite.isEmpty() || bills <= 0 || goods <= 0 || linesPerBill <= 0 || partners <= 0
        || warmUp < 0 || warmUp >= bills || turns < 1 || turns > bills - warmUp
        || ((warmUp > 0 || turns > 1) && !waitForGo))
        return usage();

    if (!OpenWorkerSet(pg, sqlite))
        return 1;
    glngDBVer = 15;
    glngAllowZeroKC = 1;
    glngGoodsPriceCalcType = 1;
    // As the program ships ("AutoLog" 1): every save writes its operation-log row.
    glngAutoLog = 1;

    StopInsideSave progress;
    progress.stopAfter = stopAfter;
    Progress::Register(&progress);

    // Says READY and waits for the word; false when the input ends first.
    const auto waitForWord = [] {
        std::printf("READY\n");
        std::fflush(stdout);
        char go[16];
        return std::fgets(go, sizeof go, stdin) != nullptr;
    };

    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) { return workerbills::Pick(random, lo, hi); };
    // The drawn lines as the bill window hands them over; the bill's total follows them.
    const auto fillLines = [&](MtlLines &lines, clsOrder &order, const std::vector<workerbills::Line> &drawn) {
        lines.clear();
        order.TotalPrice = 0;
        for (const workerbills::Line &l : drawn) {
            auto line = std::make_shared<clsMtl>();
            line->ID = -1;
            line->Code = workerbills::GoodsCode(l.goods);
            line->name = line->Code;
            line->SetAmount(l.amount);
            line->UpdatePrice(l.price);
            line->CostPrice = line->Price();
            order.TotalPrice += line->Amount() * line->Price();
            lines.push_back(std::move(line));
        }
    };
    struct Bill
    {
        clsOrder order;
        MtlLines lines;
    };
    std::vector<Bill> live; // this program's bills neither deleted nor voided
    int failed = 0;
    const auto report = [&](bool ok, const char *what, const clsOrder &order, const QString &message) {
        if (ok)
            return;
        ++failed;
        std::fprintf(stderr, "bill %s not %s: %s\n", qPrintable(order.Code), what, qPrintable(message));
    };
    int turn = 0;
    for (int i = 0; i < bills; ++i) {
        if (waitForGo && turn < turns && i == workerbills::TurnStart(bills, warmUp, turns, turn)) {
            ++turn;
            if (!waitForWord())
                return 1;
        }
        const workerbills::Bill drawn = workerbills::DrawBill(random, goods, linesPerBill, partners);
        const bool receipt = drawn.receipt;
        const QString &warehouse = drawn.warehouse;
        const int partner = drawn.partner;
        Bill bill;
        clsOrder &order = bill.order;
        order.SetOrderType(receipt ? 31 : 41);
        order.ObjID = order.OrderType();
        order.InOutType = receipt ? 1 : -1;
        (receipt ? order.InCK : order.OutCK) = warehouse;
        order.Code = QStringLiteral("%1-%2").arg(prefix).arg(i + 1);
        order.BillDate = QStringLiteral("2026-03-02 09:00:00");
        order.BillMan = gstrUserName;
        order.CustomerCode = (receipt ? QStringLiteral("V%1") : QStringLiteral("C%1")).arg(partner);
        (receipt ? order.Vender : order.Customer) =
            (receipt ? QStringLiteral("supplier %1") : QStringLiteral("customer %1")).arg(partner);
        progress.billCode = order.Code;
        fillLines(bill.lines, order, drawn.lines);

        QString message;
        const bool saved = BillPosting::SaveBill(order, 2, bill.lines, &message);
        report(saved, "saved", order, message);
        if (saved)
            live.push_back(std::move(bill));

        // An earlier bill of this program changes while the others go on saving theirs.
        if (!churn || live.size() < 2)
            continue;
        const std::size_t at = std::size_t(pick(0, int(live.size()) - 2));
        Bill &old = live[at];
        const int kind = pick(0, 2);
        if (kind == 0 && old.order.OrderType() == 41) {
            // Under average costing only issues may be edited once later bills exist.
            old.order.OutCK = old.order.OutCK == QLatin1String("W1") ? QStringLiteral("W2") : QStringLiteral("W1");
            old.order.Remark = QStringLiteral("edited");
            fillLines(old.lines, old.order, workerbills::DrawLines(random, goods, linesPerBill));
            report(BillPosting::SaveBill(old.order, 3, old.lines, &message), "edited", old.order, message);
        } else if (kind == 1) {
            report(BillPosting::DeleteBill(old.order, &message), "deleted", old.order, message);
            live.erase(live.begin() + std::ptrdiff_t(at));
        } else {
            report(BillPosting::VoidBill(old.order, &message), "voided", old.order, message);
            live.erase(live.begin() + std::ptrdiff_t(at));
        }
    }
    Progress::Unregister(&progress);
    gDbData.reset();
    if (failed > 0) {
        std::fprintf(stderr, "%d operations failed\n", failed);
        return 1;
    }
    return 0;
}
