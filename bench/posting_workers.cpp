// One workstation posting stock bills as fast as it can, to run several at once against one
// account set:
//   virel-posting-workers --pg "host=/tmp/pg dbname=acct user=postgres" --bills 25 --prefix W1
//   virel-posting-workers --sqlite FILE --bills 25 --prefix W1 --seed 7
// Each bill is a purchase receipt or a sales issue (chosen at random) of --lines lines on goods
// "G001".."G<goods>" in warehouse "W1" or "W2", saved with BillPosting::SaveBill: header, lines,
// stock, cost and partner totals in one transaction. Negative stock is allowed and average
// costing is on. The account set must hold the goods (Pub_CJB rows); the bill numbers are
// "<prefix>-<n>". The exit code is 0 only when every save succeeded.
//
// --stop-after-lines K stops inside the first save once K lines have been stored and posted: the
// program prints "INSIDE-SAVE <bill number>" on a line of its own and then waits for its standard
// input, so a test can kill it in the middle of a save.
// The PostgreSQL password, when one is needed, comes from the connection text or PGPASSWORD.

#include "bills/engine/cls_mtl.h"
#include "bills/engine/cls_order.h"
#include "bills/form/bill_posting.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/sys_databases.h"
#include "goods/goods_services_registration.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "worker_set.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <random>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: virel-posting-workers (--pg CONNINFO | --sqlite FILE) --bills N [--prefix P]"
                         " [--goods N] [--lines N] [--seed S] [--stop-after-lines K]\n");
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the goods grid is a widget
    const QStringList args = app.arguments();
    QString pg, sqlite, prefix = QStringLiteral("P%1").arg(QCoreApplication::applicationPid());
    int bills = 0, goods = 50, linesPerBill = 10, stopAfter = 0;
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
        else return usage();
    }
    if (pg.isEmpty() == sqlite.isEmpty() || bills <= 0 || goods <= 0 || linesPerBill <= 0)
        return usage();

    if (!OpenWorkerSet(pg, sqlite))
        return 1;
    glngDBVer = 15;
    glngAllowZeroKC = 1;
    glngGoodsPriceCalcType = 1;
    mdlMtl::RegisterGoodsServices();

    StopInsideSave progress;
    progress.stopAfter = stopAfter;
    Progress::Register(&progress);

    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int failed = 0;
    for (int i = 0; i < bills; ++i) {
        const bool receipt = pick(0, 1) == 0;
        const QString warehouse = pick(0, 1) == 0 ? QStringLiteral("W1") : QStringLiteral("W2");
        clsOrder order;
        order.SetOrderType(receipt ? 31 : 41);
        order.ObjID = order.OrderType();
        order.InOutType = receipt ? 1 : -1;
        (receipt ? order.InCK : order.OutCK) = warehouse;
        order.Code = QStringLiteral("%1-%2").arg(prefix).arg(i + 1);
        order.BillDate = QStringLiteral("2026-03-02 09:00:00");
        order.BillMan = gstrUserName;
        progress.billCode = order.Code;

        FlexGrid grid;
        grid.SetCols(2);
        grid.SetFixedRows(1);
        grid.SetRows(1 + linesPerBill);
        grid.SetColKey(1, QStringLiteral("Amount"));
        for (int r = 1; r <= linesPerBill; ++r) {
            auto line = std::make_shared<clsMtl>();
            line->ID = -1;
            line->Code = QStringLiteral("G%1").arg(pick(1, goods), 3, 10, QLatin1Char('0'));
            line->name = line->Code;
            line->SetAmount(pick(1, 9));
            line->UpdatePrice(pick(1, 20));
            line->CostPrice = line->Price();
            grid.SetRowObject<clsMtl>(r, line);
            grid.SetTextMatrix(r, 1, QString::number(line->Amount()));
        }
        QString message;
        if (!BillPosting::SaveBill(order, 2, grid, &message)) {
            ++failed;
            std::fprintf(stderr, "bill %s not saved: %s\n", qPrintable(order.Code), qPrintable(message));
        }
    }
    Progress::Unregister(&progress);
    gDbData.reset();
    if (failed > 0) {
        std::fprintf(stderr, "%d of %d bills not saved\n", failed, bills);
        return 1;
    }
    return 0;
}
