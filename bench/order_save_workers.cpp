// One workstation saving bills as fast as it can, to run several at once against one account set:
//   virel-order-workers --pg "host=/tmp/pg dbname=acct user=postgres" --bills 200 --type 31
//   virel-order-workers --sqlite FILE --bills 200 --type 31
// Each bill takes its number as the bill window does (mdlSystem::GetOrderCode), then is saved with
// mdlJxc::AddOrder in a transaction of its own. The exit code is 0 only when every save succeeded.
// The PostgreSQL password, when one is needed, comes from the connection text or PGPASSWORD.

#include "bills/engine/cls_order.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_store.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <QCoreApplication>
#include <QHash>
#include <cstdio>

namespace {

// "key=value key='value with blanks' ..." as libpq writes connection texts.
QHash<QString, QString> parseConnInfo(const QString &text)
{
    QHash<QString, QString> result;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        const int eq = int(text.indexOf(QLatin1Char('='), i));
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        QString value;
        if (i < n && text.at(i) == QLatin1Char('\'')) {
            for (++i; i < n && text.at(i) != QLatin1Char('\''); ++i) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += text.at(i);
            }
            ++i;
        } else {
            while (i < n && !text.at(i).isSpace())
                value += text.at(i++);
        }
        result.insert(key, value);
    }
    return result;
}

int usage()
{
    std::fprintf(stderr, "usage: virel-order-workers (--pg CONNINFO | --sqlite FILE) --bills N --type BILLTYPE\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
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

    auto db = std::make_unique<DbTool>();
    if (!pg.isEmpty()) {
        const auto info = parseConnInfo(pg);
        db->DBType = DbTool::PostgreSQL;
        db->Source = info.value(QStringLiteral("host"));
        if (info.contains(QStringLiteral("port")))
            db->Source += QLatin1Char(':') + info.value(QStringLiteral("port"));
        db->DatabaseName = info.value(QStringLiteral("dbname"));
        db->User = info.value(QStringLiteral("user"));
        db->Password = info.value(QStringLiteral("password"), qEnvironmentVariable("PGPASSWORD"));
    } else {
        db->DBType = DbTool::SQLite;
        db->Source = sqlite;
    }
    if (!db->Open()) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(db->LastError()));
        return 1;
    }
    gDbData = std::move(db);
    glngUserID = 1;
    gstrUserName = QStringLiteral("Admin");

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
