// One workstation saving bills as fast as it can, to run several at once against one account set:
//   virel-order-workers --pg "host=/tmp/pg dbname=acct user=postgres" --bills 200 --type 31
//   virel-order-workers --sqlite FILE --bills 200 --type 31
// Each bill takes its number as the bill window does (mdlSystem::GetOrderCode), then is saved with
// mdlJxc::AddOrder in a transaction of its own. The exit code is 0 only when every save succeeded.
// The PostgreSQL password, when one is needed, comes from the connection text or PGPASSWORD.

#include "platform/sys/heap_tuning.h"
#include "bills/model/cls_order.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_store.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "worker_set.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: virel-order-workers (--pg CONNINFO | --sqlite FILE) --bills N --type BILLTYPE\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString pg, sqlite;
    int bills = 0, type = -1;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--pg")) { pg = next; ++i; }
        else if (a == QLatin1String("--sqlite")) { sqlite = next; ++i; }
        else if (a == QLatin1String("--bills")) { bills = next.toInt(); ++i; }
        else if (a == QLatin1String("--type")) { type = next.toInt(); ++i; }
        else return usage();
    }
    if (pg.isEmpty() == sqlite.isEmpty() || bills <= 0 || type < 0)
        return usage();

    if (!OpenWorkerSet(pg, sqlite))
        return 1;

    int failed = 0;
    for (int i = 0; i < bills; ++i) {
        clsOrder order;
        order.SetOrderType(type);
        order.ObjID = type;
        const QDateTime now = vb::Clock::Now();
        order.BillDate = vb::DateTimeText(now);
        order.BillMan = gstrUserName;
        // As the bill window does: the number of the bill's day.
        order.Code = mdlSystem::GetOrderCode(type, {}, {}, vb::DateText(now.date()));
        if (!mdlJxc::AddOrder(order)) {
            ++failed;
            std::fprintf(stderr, "bill %d (%s) not saved: %s\n", i + 1, qPrintable(order.Code),
                         qPrintable(gDbData->LastError()));
        }
    }
    gDbData.reset();
    if (failed > 0) {
        std::fprintf(stderr, "%d of %d bills not saved\n", failed, bills);
        return 1;
    }
    return 0;
}
