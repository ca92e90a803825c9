// One workstation settling the receivables of one customer, to run several at once against one
// account set:
//   virel-settle-workers --pg "host=/tmp/pg dbname=acct user=postgres"
//                        --sys-pg "host=/tmp/pg dbname=sys user=postgres" --customer A --rounds 10
// Each round lists the customer's sales issues (bill type 41) that still have money outstanding,
// settles 1 of each (at most what is outstanding) and stores them as one receipt bill (81) through
// the settlement routine, as "生成收款单" in the receivables view does. The exit code is 0 only
// when every round stored its bill; the new bill numbers are printed one a line.
// The PostgreSQL password, when one is needed, comes from the connection text or PGPASSWORD.

#include "platform/sys/heap_tuning.h"
#include "bills/settle/settlement.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "worker_set.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: virel-settle-workers --pg CONNINFO --sys-pg CONNINFO --customer NAME --rounds N\n");
    return 2;
}

// The customer's issues with money outstanding, in number order, each settled by 1 (or the rest).
std::vector<BillQuery::SettleRow> openIssues(const QString &customer)
{
    std::vector<BillQuery::SettleRow> rows;
    auto rs = gDbData->OpenRecordset(
        QStringLiteral("SELECT Code, Customer, CustomerCode, BillDate, TotalPrice, YSFMoney, YTMoney, YUSFK"
                       " FROM JXC_IOCK WHERE OrderType = 41 AND Customer = ? AND FlagE > -1 ORDER BY Code"),
        {customer});
    for (bool more = rs && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
        BillQuery::SettleRow r;
        r.Code = rs->Text(QStringLiteral("Code"));
        r.Partner = rs->Text(QStringLiteral("Customer"));
        r.CustomerCode = rs->Text(QStringLiteral("CustomerCode"));
        r.BillDate = rs->Text(QStringLiteral("BillDate"));
        r.TotalPrice = rs->Number(QStringLiteral("TotalPrice"));
        r.YSFMoney = rs->Number(QStringLiteral("YSFMoney"));
        r.WSFMoney = r.TotalPrice - r.YSFMoney - rs->Number(QStringLiteral("YTMoney")) - rs->Number(QStringLiteral("YUSFK"));
        r.BCSFMoney = std::min(1.0, r.WSFMoney);
        if (r.WSFMoney > 0)
            rows.push_back(r);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    // "--name value" pairs.
    const QStringList args = app.arguments().mid(1);
    QHash<QString, QString> opt;
    if (args.size() % 2 != 0)
        return usage();
    for (int i = 0; i < args.size(); i += 2)
        opt.insert(args[i], args[i + 1]);
    const QString pg = opt.value(QStringLiteral("--pg")), sysPg = opt.value(QStringLiteral("--sys-pg")),
                  customer = opt.value(QStringLiteral("--customer"));
    const int rounds = opt.value(QStringLiteral("--rounds")).toInt();
    if (opt.size() != 4 || pg.isEmpty() || sysPg.isEmpty() || customer.isEmpty() || rounds <= 0)
        return usage();
    if (!OpenWorkerSet(pg, QString()))
        return 1;
    // The bill kinds (captions, number prefixes) come from the system database.
    auto sys = std::make_unique<DbTool>();
    sys->ApplyConnInfo(sysPg);
    if (!sys->Open()) {
        std::fprintf(stderr, "cannot connect to the system database: %s\n", qPrintable(sys->LastError()));
        return 1;
    }
    gDbSys = std::move(sys);

    const BillQuery::SettleMode mode = BillQuery::SettleMode::ForCommand(1404);
    for (int round = 0; round < rounds; ++round) {
        const auto runs = BillQuery::PartnerRuns(openIssues(customer));
        if (runs.size() != 1) {
            std::fprintf(stderr, "round %d: %d runs for %s\n", round, int(runs.size()), qPrintable(customer));
            return 1;
        }
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const BillQuery::SettleResult result = BillQuery::SettleRuns(mode, runs, gstrUserName, now);
        if (!result.AllStored()) {
            std::fprintf(stderr, "round %d: %s\n", round,
                         qPrintable(result.Runs.empty() ? QString() : result.Runs.front().Message));
            return 1;
        }
        std::printf("%s\n", qPrintable(result.Runs.front().BillCode));
    }
    return 0;
}
