#include "bills/engine/order_store.h"

#include "bills/engine/advisory_lock.h"
#include "bills/model/cls_order.h"
#include "bills/engine/order_log.h"
#include "bills/engine/order_numbering.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/row_lookups.h"
#include "bills/engine/system_db.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/db_row.h"
#include "platform/db/dbtool.h"
#include "platform/db/row_ids.h"
#include "platform/db/sql_name.h"
#include "platform/db/unprepared.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QLocale>

#include <algorithm>
#include <functional>

namespace mdlJxc {

namespace {

const QString kModule = QStringLiteral("mdlJXC");

constexpr int kAddMode = 2;

void logError(const QString &proc, const QString &context, const QString &text, int number = VbErr::DbFailure)
{
    mdlFile::WriteErrLog(kModule, proc, context, number, text);
}

// Inside the save's transaction: whether this save may have the number. It may when no other
// workstation is saving a bill of the table under it right now and no stored bill has it; it then
// keeps the number's lock until this transaction ends. The lock is only tried, never waited for:
// a save whose number another one is taking moves on to the next number instead of queueing
// behind it and finding it gone. SQLite's write transaction already keeps everybody else out.
// The statement that finds a stored bill of `table` with number `code`.
DbUnprepared::Statement existsStatement(const QString &table, const QString &code)
{
    // The number alone decides: every bill type of the table shares its numbers.
    return {SqlName::Fill(QStringLiteral("SELECT 1 FROM %1 WHERE Code = ? LIMIT 1"), {SqlName::Checked(table)}), {code}};
}

// A statement that returns one row or none, with its number of columns and what takes its row.
struct RowPart
{
    DbUnprepared::Statement statement;
    int columns = 1;
    std::function<void(const QStringList &)> take;
};

// The parts as one statement whose one row holds their rows side by side, each part a lateral
// subquery of it: they run as one, with one view of the data, and the server starts one statement
// instead of one each. A part that found no row leaves nulls in its place; every part returns a
// column that is never null when it found one.
DbUnprepared::Statement sideBySide(const QList<RowPart> &parts)
{
    QStringList columns;
    QString from = QStringLiteral(" FROM (SELECT 1) AS o");
    QVariantList params;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString name = QStringLiteral("p") + QString::number(i);
        columns << name + QStringLiteral(".*");
        from += QStringLiteral(" LEFT JOIN LATERAL (") + parts.at(i).statement.sql + QStringLiteral(") AS ") + name
                + QStringLiteral(" ON TRUE");
        params << parts.at(i).statement.params;
    }
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + from, params};
}

// A row of sideBySide(parts) handed to each part that found one.
void takeSideBySide(const QList<RowPart> &parts, const QStringList &row)
{
    qsizetype at = 0;
    for (const RowPart &part : parts) {
        const QStringList own = row.mid(at, part.columns);
        at += part.columns;
        if (std::any_of(own.cbegin(), own.cend(), [](const QString &value) { return !value.isNull(); }))
            part.take(own);
    }
}

bool claimNumber(DbTool &db, const QString &table, const clsOrder &order, const QString &code,
                 const QList<mdlIndex::NewIdClaim *> &alsoClaim = {}, ClaimRead *read = nullptr)
{
    if (db.DBType == DbTool::PostgreSQL) {
        const qint64 key =
            AdvisoryKey(QStringLiteral("bill-number:") + table.toLower() + QLatin1Char(':') + code.trimmed().toLower());
        // The lock and the new IDs' claims, which only try their locks, go as one statement;
        // then, once the locks are held, the stored numbers and the tables' highest keys as another,
        // whose view of the data is taken after the locks, so a save that committed the number or
        // keys meanwhile is seen. With the reads, all of it goes in one round trip.
        bool locked = false;
        bool stored = false;
        QList<RowPart> locks{{AdvisoryTryLockStatement(key), 1,
                              [&](const QStringList &row) { locked = row.front() == QLatin1String("1"); }}};
        QList<RowPart> after{{existsStatement(table, code), 1, [&](const QStringList &) { stored = true; }}};
        for (mdlIndex::NewIdClaim *claim : alsoClaim) {
            const QList<DbUnprepared::Statement> &statements = claim->Statements();
            for (int s = 0; s < statements.size(); ++s)
                (s == 0 ? locks : after)
                    << RowPart{statements.at(s), mdlIndex::NewIdClaim::Columns(s),
                               [claim, s](const QStringList &row) { claim->Take(s, row); }};
        }
        QList<DbUnprepared::Statement> batch{sideBySide(locks), sideBySide(after)};
        const int readAt = int(batch.size());
        if (read)
            batch << read->statements;
        const bool ran = DbUnprepared::RunTogether(db, batch, [&](int statement, const QStringList &row) {
            if (statement == 0)
                takeSideBySide(locks, row);
            else if (statement == 1)
                takeSideBySide(after, row);
            else if (read)
                read->take(statement - readAt, row);
        });
        if (!ran)
            throw VbError(VbErr::DbFailure, db.LastError());
        if (read) {
            read->answered = true;
            read->taken = locked && !stored;
        }
        return locked && !stored;
    }
    // Only a server has the number's lock (AdvisoryTryLock takes none on a file set, whose save
    // holds the file's write lock throughout): here its key is not even made.
    clsOrder probe = order;
    probe.Code = code;
    return !IsExistOrder(db, probe);
}

// The next number of the bill's kind, counted over the bill's whole day (or the format's period)
// as the bill window does, that this save can claim; "" when there is none.
QString nextFreeCode(DbTool &db, const QString &table, const clsOrder &order)
{
    int childGridType = 0, softId = 0, inOutType = 0, relGridType = 0;
    QString caption, preCode, format, parentPath, rptFileName;
    // The bill kind's row carries the bill type as its ID.
    InitOrderInfoFor(db, order.ObjID != 0 ? order.ObjID : order.OrderType(), childGridType, caption, softId,
                     inOutType, preCode, format, relGridType, parentPath, rptFileName);
    bool isDate = false;
    const QDateTime date = vb::CDate(order.BillDate, &isDate);
    return mdlSystem::GetOrderCode(db, order.OrderType(), preCode, format,
                                   isDate ? vb::DateText(date.date()) : order.BillDate,
                                   [&](const QString &code) {
                                       // A stored number is passed over without taking its lock.
                                       clsOrder probe = order;
                                       probe.Code = code;
                                       return IsExistOrder(db, probe) || !claimNumber(db, table, order, code);
                                   });
}

// A new bill keeps its number when it can claim it, otherwise it gets the next one it can claim.
bool takeFreeCode(DbTool &db, const QString &table, clsOrder &order, QString *error,
                  const QList<mdlIndex::NewIdClaim *> &alsoClaim, ClaimRead *read)
{
    try {
        if (claimNumber(db, table, order, order.Code, alsoClaim, read))
            return true;
    } catch (const VbError &e) {
        *error = e.Description();
        return false;
    }
    const QString code = nextFreeCode(db, table, order);
    if (code.trimmed().isEmpty()) {
        *error = db.LastError().isEmpty() ? QStringLiteral("单号已被使用，且无法取得新单号") : db.LastError();
        return false;
    }
    order.Code = code;
    return true;
}

// Stamps the supplier's last receipt date; true when done or nothing to do.
bool updateVenderCus(DbTool &db, const clsOrder &order, QString *error)
{
    for (const DbUnprepared::Statement &s : SupplierDateStatements(order)) {
        if (!db.Execute(s.sql, s.params)) {
            *error = db.LastError();
            return false;
        }
    }
    return true;
}

// Whole number by the number format: empty or non-numeric text fails.
bool strictWhole(const QString &value, int &out)
{
    const QString text = value.trimmed();
    bool ok = false;
    double d = QLocale().toDouble(text, &ok);
    if (!ok)
        d = text.toDouble(&ok);
    if (!ok)
        return false;
    out = int(vb::CLng(d));
    return true;
}

// Runs the statements of a delete or void of the bill's row in `table` in one transaction with the
// log row. The bill must still be at the version it was read with; a stale one is refused with the
// connection's last error saying who changed it, and nothing is logged.
bool runAll(DbTool &db, const QString &proc, const QString &table, clsOrder &order,
            const QList<DbUnprepared::Statement> &statements, const QString &action)
{
    Transaction trans(db);
    bool ok = trans.IsActive();
    int version = order.Version;
    if (ok && order.ID != 0) {
        const mdlVersion::ClaimResult claim =
            mdlVersion::ClaimRow(db, table, order.ID, order.Version, mdlVersion::Kind::Bill);
        if (claim.Outcome == mdlVersion::Claim::Stale) {
            db.SetLastError(claim.Text);
            return false;
        }
        ok = claim.Outcome == mdlVersion::Claim::Done;
        version = int(claim.Version);
    }
    if (ok && db.DBType == DbTool::PostgreSQL && statements.size() > 1) {
        // Nothing is read between them: a server gets them in one round trip.
        ok = DbUnprepared::RunTogether(db, statements);
    } else {
        for (int i = 0; ok && i < statements.size(); ++i)
            ok = db.Execute(statements.at(i).sql, statements.at(i).params);
    }
    if (ok && glngAutoLog != 0)
        ok = AddLogInfo(db, order, action);
    if (ok)
        ok = trans.Commit();
    if (ok)
        order.Version = version;
    else
        logError(proc, order.Code, db.LastError());
    return ok;
}

// The open account set for the routines that default to it; null, logged under `proc` as having
// no object, when none is open.
DbTool *accountSet(const QString &proc, const QString &context)
{
    if (!gDbData)
        logError(proc, context, {}, VbErr::NoObject);
    return gDbData.get();
}

bool storeOrder(DbTool &db, clsOrder &order, int mode, SupplierDate date, std::unique_ptr<Recordset> storedRow,
                mdlIndex::NewIdClaim *alsoClaim = nullptr, QList<DbUnprepared::Statement> *deferred = nullptr,
                ClaimRead *read = nullptr, mdlVersion::SentClaim *sentClaim = nullptr);

} // namespace

bool AddEditOrder(clsOrder &order, int mode, SupplierDate date)
{
    if (mode == kAddMode && order.Code.trimmed().isEmpty())
        return false;
    DbTool *db = accountSet(QStringLiteral("AddEditOrder"), order.Code + QStringLiteral("SQL:"));
    return db && AddEditOrder(*db, order, mode, date);
}

bool AddEditOrder(DbTool &db, clsOrder &order, int mode, SupplierDate date)
{
    return storeOrder(db, order, mode, date, nullptr);
}

namespace {

bool storeOrder(DbTool &db, clsOrder &order, int mode, SupplierDate date, std::unique_ptr<Recordset> storedRow,
                mdlIndex::NewIdClaim *alsoClaim, QList<DbUnprepared::Statement> *deferred, ClaimRead *read,
                mdlVersion::SentClaim *sentClaim)
{
    const bool adding = mode == kAddMode;
    if (adding && order.Code.trimmed().isEmpty())
        return false;

    const QString table = GetOrderTable(order.OrderType());
    QString context = order.Code + QStringLiteral("SQL:");
    if (table.isEmpty()) {
        logError(QStringLiteral("AddEditOrder"), context, QStringLiteral("单据类型没有单据表：%1").arg(order.OrderType()));
        return false;
    }

    const int oldId = order.ID;
    const QString oldCode = order.Code;
    const int oldVersion = order.Version;
    QString error;
    bool stored = false;
    // A caller's transaction that loses its connection says so itself, once for the whole save.
    const bool joined = db.InTransaction();
    try {
        // The number check, the new ID, the row, the supplier's date and the log row land
        // together or not at all; a caller's transaction (the bill's lines) is joined.
        Transaction trans(db);
        if (!trans.IsActive())
            throw VbError(VbErr::DbFailure, db.LastError());

        std::unique_ptr<Recordset> rs;
        QString action;
        bool engineKey = false;
        if (adding) {
            // On a file set the engine numbers the row as it goes in (read back below). On a
            // server the row's new ID is claimed with the number, in its round trip.
            engineKey = RowIds::EngineNumbers(db, table);
            mdlIndex::NewIdClaim ownId(db, table, 1);
            QList<mdlIndex::NewIdClaim *> claims;
            if (!engineKey)
                claims << &ownId;
            if (alsoClaim)
                claims << alsoClaim;
            if (!takeFreeCode(db, table, order, &error, claims, read))
                throw VbError(VbErr::DbFailure, error);
            context = order.Code + QStringLiteral("SQL:");
            rs = OpenEmptyRows(db, table);
            if (!rs)
                throw VbError(VbErr::DbFailure, db.LastError());
            // The engine's number of the new row is read from the engine: nothing reads the row
            // back from the set, which then spends nothing on keeping it.
            if (engineKey)
                rs->SetKeepAdded(false);
            rs->AddNew();
            rs->SetValue(QStringLiteral("ID"), engineKey ? QVariant() : QVariant(ownId.Finish(db)));
            action = QStringLiteral("增加操作");
        } else if (storedRow && storedRow->RecordCount() == 1 && !order.Code.trimmed().isEmpty()
                   && storedRow->BaseTable().compare(table, Qt::CaseInsensitive) == 0) {
            // The number is unique among the table's bills: the row read under the bill's lock is
            // the one the number finds.
            rs = std::move(storedRow);
            rs->MoveFirst();
            action = QStringLiteral("修改操作");
        } else {
            const QString sql = QStringLiteral("SELECT ") + SelectList(db, table)
                                + SqlName::Fill(QStringLiteral(" FROM %1 WHERE Code = ?"), {SqlName::Checked(table)});
            context += sql;
            rs = db.OpenRecordset(sql, {order.Code});
            if (!rs)
                throw VbError(VbErr::DbFailure, db.LastError());
            if (rs->RecordCount() == 0)
                return false; // no such bill: nothing written, nothing logged
            rs->MoveFirst();
            action = QStringLiteral("修改操作");
        }

        int version = order.Version;
        // An edit whose claim the caller sends holds its row's change for the caller too.
        const bool held = !adding && deferred && sentClaim;
        if (held) {
            if (!sentClaim->Append(db, table, qint64(vb::Val(rs->Text(QStringLiteral("ID")))), order.Version, *deferred))
                throw VbError(VbErr::DbFailure, db.LastError());
            if (sentClaim->Sent())
                ++version;
            rs->HoldUpdate(deferred);
        } else if (!adding) {
            // An edit writes only over the version the bill was read with; the check and the
            // raise are one statement, so of two workstations saving one version only one can.
            const mdlVersion::ClaimResult claim =
                mdlVersion::ClaimRow(db, table, qint64(vb::Val(rs->Text(QStringLiteral("ID")))), order.Version,
                                     mdlVersion::Kind::Bill);
            if (claim.Outcome == mdlVersion::Claim::Failed)
                throw VbError(VbErr::DbFailure, claim.Text);
            if (claim.Outcome == mdlVersion::Claim::Stale) {
                // A refusal, not a failure: the caller tells the user, nothing is logged.
                db.SetLastError(claim.Text);
                return false;
            }
            version = int(claim.Version);
        }
        order.Serial(false, *rs);
        // A new row whose key is known may be handed to the caller to send.
        const bool defer = deferred && adding && !engineKey;
        if (defer)
            rs->SetBatchInserts(true);
        if (!rs->Update())
            throw VbError(VbErr::DbFailure, db.LastError());
        if (defer)
            rs->TakeInserts(*deferred);
        order.ID = engineKey ? int(RowIds::LastInserted(db)) : int(vb::CLng(vb::Val(rs->Text(QStringLiteral("ID")))));
        order.Version = version;

        if (date == SupplierDate::Stamp && !updateVenderCus(db, order, &error))
            throw VbError(VbErr::DbFailure, error);
        // The log row of a row whose change the caller sends goes with it, in the same round
        // trip and transaction: a row that fails still fails the save.
        const bool logged = glngAutoLog == 0
                            || ((defer || held) ? AddLogInfo(db, order, action, *deferred) : AddLogInfo(db, order, action));
        if (!logged)
            throw VbError(VbErr::DbFailure, db.LastError());
        if (!trans.Commit())
            throw VbError(VbErr::DbFailure, db.LastError());
        stored = true;
    } catch (const VbError &e) {
        if (!(joined && db.ConnectionLost()))
            logError(QStringLiteral("AddEditOrder"), context, e.Description(), e.Number);
    }
    if (!stored) {
        // Nothing of this save is in the database, so the bill keeps its former key and number.
        order.ID = oldId;
        order.Code = oldCode;
        order.Version = oldVersion;
    }
    return stored;
}

} // namespace

bool AddOrder(clsOrder &order, SupplierDate date)
{
    return AddEditOrder(order, kAddMode, date);
}

bool AddOrder(DbTool &db, clsOrder &order, SupplierDate date)
{
    return AddEditOrder(db, order, kAddMode, date);
}

bool AddOrder(DbTool &db, clsOrder &order, SupplierDate date, mdlIndex::NewIdClaim *alsoClaim,
              QList<DbUnprepared::Statement> *deferred, ClaimRead *read)
{
    return storeOrder(db, order, kAddMode, date, nullptr, alsoClaim, deferred, read);
}

bool EditOrder(clsOrder &order, SupplierDate date)
{
    return AddEditOrder(order, 3, date);
}

bool EditOrder(DbTool &db, clsOrder &order, SupplierDate date)
{
    return AddEditOrder(db, order, 3, date);
}

bool EditOrder(DbTool &db, clsOrder &order, SupplierDate date, std::unique_ptr<Recordset> storedRow)
{
    return storeOrder(db, order, 3, date, std::move(storedRow));
}

bool EditOrder(DbTool &db, clsOrder &order, SupplierDate date, std::unique_ptr<Recordset> storedRow,
               QList<DbUnprepared::Statement> &held, mdlVersion::SentClaim &claim)
{
    return storeOrder(db, order, 3, date, std::move(storedRow), nullptr, &held, nullptr, &claim);
}

bool StampSupplierDate(const clsOrder &order)
{
    DbTool *db = accountSet(QStringLiteral("UpdateVenderCus"), order.Code + QStringLiteral("SQL:"));
    return db && StampSupplierDate(*db, order);
}

QList<DbUnprepared::Statement> SupplierDateStatements(const clsOrder &order)
{
    const int type = order.OrderType();
    if (type != 31 && type != 36)
        return {};
    bool isDate = false;
    const QDateTime date = vb::CDate(order.BillDate, &isDate);
    const QVariant when = isDate ? QVariant(date) : QVariant(order.BillDate);
    return {{QStringLiteral("UPDATE Pub_Vender SET LastRKDate = ? WHERE Name = ?"), {when, order.Vender}}};
}

bool StampSupplierDate(DbTool &db, const clsOrder &order)
{
    Transaction trans(db);
    QString error;
    if (trans.IsActive() && updateVenderCus(db, order, &error) && trans.Commit())
        return true;
    logError(QStringLiteral("UpdateVenderCus"), order.Code + QStringLiteral("SQL:UPDATE Pub_Vender SET LastRKDate = ? WHERE Name = ?"),
             error.isEmpty() ? db.LastError() : error);
    return false;
}

bool IsExistOrder(const clsOrder &order)
{
    if (order.Code.isEmpty())
        return false;
    DbTool *db = accountSet(QStringLiteral("IsExistOrder"), order.Code);
    return db && IsExistOrder(*db, order);
}

bool IsExistOrder(DbTool &db, const clsOrder &order)
{
    if (order.Code.isEmpty())
        return false;
    const QString table = GetOrderTable(order.OrderType());
    if (!SqlName::IsValid(table)) {
        logError(QStringLiteral("IsExistOrder"), order.Code, {}, VbErr::DbFailure);
        return false;
    }
    // Asked once for every new bill inside its save: read straight through the kept statement,
    // without a row set.
    const DbUnprepared::Statement exists = existsStatement(table, order.Code);
    bool found = false;
    if (db.ReadValues(exists.sql, exists.params, [&found](const DbRow &) {
            found = true;
            return false;
        }))
        return found;
    logError(QStringLiteral("IsExistOrder"), order.Code, db.LastError());
    return false;
}

bool DelOrder(clsOrder &order)
{
    DbTool *db = accountSet(QStringLiteral("DelOrder"), order.Code);
    return db && DelOrder(*db, order);
}

bool DelOrder(DbTool &db, clsOrder &order)
{
    const QString table = GetOrderTable(order.OrderType());
    if (!SqlName::IsValid(table)) {
        logError(QStringLiteral("DelOrder"), order.Code, QStringLiteral("单据类型没有单据表：%1").arg(order.OrderType()));
        return false;
    }
    return runAll(db, QStringLiteral("DelOrder"), table, order, RemoveOrderStatements(order, false), QStringLiteral("删除操作"));
}

bool VoidOrder(clsOrder &order)
{
    order.FlagE = -1;
    DbTool *db = accountSet(QStringLiteral("VoidOrder"), order.Code);
    return db && VoidOrder(*db, order);
}

bool VoidOrder(DbTool &db, clsOrder &order)
{
    order.FlagE = -1;
    const QString table = GetOrderTable(order.OrderType());
    if (!SqlName::IsValid(table)) {
        logError(QStringLiteral("VoidOrder"), order.Code, QStringLiteral("单据类型没有单据表：%1").arg(order.OrderType()));
        return false;
    }
    return runAll(db, QStringLiteral("VoidOrder"), table, order, RemoveOrderStatements(order, true), QStringLiteral("作废操作"));
}

QList<DbUnprepared::Statement> RemoveOrderStatements(const clsOrder &order, bool voiding)
{
    const QString table = GetOrderTable(order.OrderType());
    if (!SqlName::IsValid(table))
        return {};
    const QString lines = GetOrderDetailTable(order.OrderType());
    // Rows without a number belong to no bill; plans (4701) have no lines.
    const bool numbered = !order.Code.trimmed().isEmpty();
    if (voiding) {
        QList<DbUnprepared::Statement> statements{
            {SqlName::Fill(QStringLiteral("UPDATE %1 SET FlagE = -1 WHERE ID = ?"), {SqlName::Checked(table)}), {order.ID}}};
        if (SqlName::IsValid(lines) && numbered)
            statements.append({SqlName::Fill(QStringLiteral("UPDATE %1 SET EditFlag = -1 WHERE BillCode = ?"), {SqlName::Checked(lines)}), {order.Code}});
        return statements;
    }
    QList<DbUnprepared::Statement> statements{{SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ?"), {SqlName::Checked(table)}), {order.ID}}};
    if (numbered) {
        if (SqlName::IsValid(lines))
            statements.append({SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?"), {SqlName::Checked(lines)}), {order.Code}});
        statements.append({QStringLiteral("DELETE FROM JXC_OrderAuth WHERE BillCode = ?"), {order.Code}});
    }
    return statements;
}

bool GetOrderInfo(clsOrder &order, int orderType, std::unique_ptr<Recordset> &rs)
{
    DbTool *db = accountSet(QStringLiteral("GetOrderInfo"), {});
    return db && GetOrderInfo(*db, order, orderType, rs);
}

bool OrderInfoStatement(DbTool &db, int orderType, const QString &code, DbUnprepared::Statement &statement)
{
    const QString table = GetOrderTable(orderType);
    if (!SqlName::IsValid(table)) {
        logError(QStringLiteral("GetOrderInfo"), {}, {}, VbErr::DbFailure);
        return false;
    }
    // The number finds the row; "+ 0" keeps the planner off the bill-type index, which would walk
    // every bill of the type.
    statement = {QStringLiteral("SELECT ") + SelectList(db, table)
                     + SqlName::Fill(QStringLiteral(" FROM %1 WHERE Code = ? AND OrderType + 0 = ?"), {SqlName::Checked(table)}),
                 {code, orderType}};
    return true;
}

bool OrderInfoFrom(clsOrder &order, Recordset &rs)
{
    if (rs.RecordCount() == 0)
        return false;
    rs.MoveFirst();
    try {
        order.Serial(true, rs);
    } catch (const VbError &e) {
        logError(QStringLiteral("GetOrderInfo"), {}, e.Description(), e.Number);
        return false;
    }
    return true;
}

bool GetOrderInfo(DbTool &db, clsOrder &order, int orderType, std::unique_ptr<Recordset> &rs)
{
    DbUnprepared::Statement read;
    if (!OrderInfoStatement(db, orderType, order.Code, read))
        return false;
    rs = db.OpenRecordset(read.sql, read.params);
    if (!rs) {
        logError(QStringLiteral("GetOrderInfo"), {}, db.LastError());
        return false;
    }
    return OrderInfoFrom(order, *rs);
}

void UpdateVenderCus(const clsOrder &order)
{
    QString error;
    if (!gDbData)
        logError(QStringLiteral("UpdateVenderCus"), order.Code + QStringLiteral("SQL:"), {}, VbErr::NoObject);
    else if (!updateVenderCus(*gDbData, order, &error))
        logError(QStringLiteral("UpdateVenderCus"),
                 order.Code + QStringLiteral("SQL:UPDATE Pub_Vender SET LastRKDate = ? WHERE Name = ?"), error);
}

namespace {

// The bill kind on `sys`; without a system connection, logged.
void orderInfoOn(DbTool *sys, int orderKindId, int &childGridType, QString &caption, int &softId, int &inOutType,
                 QString &preCode, QString &format, int &relGridType, QString &parentPath, QString &rptFileName)
{
    if (!sys) {
        logError(QStringLiteral("InitOrderInfo"), {}, {}, VbErr::NoObject);
        return;
    }
    InitOrderInfo(*sys, orderKindId, childGridType, caption, softId, inOutType, preCode, format, relGridType,
                  parentPath, rptFileName);
}

} // namespace

void InitOrderInfo(int orderKindId, int &childGridType, QString &caption, int &softId, int &inOutType,
                   QString &preCode, QString &format, int &relGridType, QString &parentPath,
                   QString &rptFileName)
{
    orderInfoOn(gDbSys.get(), orderKindId, childGridType, caption, softId, inOutType, preCode, format, relGridType,
                parentPath, rptFileName);
}

void InitOrderInfoFor(DbTool &data, int orderKindId, int &childGridType, QString &caption, int &softId,
                      int &inOutType, QString &preCode, QString &format, int &relGridType, QString &parentPath,
                      QString &rptFileName)
{
    orderInfoOn(SystemDbFor(data), orderKindId, childGridType, caption, softId, inOutType, preCode, format,
                relGridType, parentPath, rptFileName);
}

void InitOrderInfo(DbTool &sysDb, int orderKindId, int &childGridType, QString &caption, int &softId,
                   int &inOutType, QString &preCode, QString &format, int &relGridType, QString &parentPath,
                   QString &rptFileName)
{
    const auto rs = sysDb.OpenRecordset(QStringLiteral("SELECT * FROM OrderList WHERE ID = ?"), {orderKindId});
    if (!rs) {
        logError(QStringLiteral("InitOrderInfo"), {}, sysDb.LastError());
        return;
    }
    if (rs->RecordCount() == 0)
        return;
    rs->MoveFirst();

    // In this order; a missing column leaves its output, an unreadable number stops the reading.
    const auto strict = [&](const char *column, int &out) {
        if (!rs->HasField(QLatin1String(column)))
            return true;
        if (strictWhole(rs->Text(QLatin1String(column)), out))
            return true;
        logError(QStringLiteral("InitOrderInfo"), {},
                 QStringLiteral("类型不匹配：%1 = '%2'").arg(QLatin1String(column), rs->Text(QLatin1String(column))), 13);
        return false;
    };
    const auto text = [&](const char *column, QString &out) {
        if (rs->HasField(QLatin1String(column)))
            out = rs->Text(QLatin1String(column));
    };
    if (!strict("ChildGridType", childGridType))
        return;
    text("Caption", caption);
    if (!strict("SoftID", softId) || !strict("InOutType", inOutType))
        return;
    if (rs->HasField(QStringLiteral("RelGridType")))
        relGridType = int(vb::CLng(vb::Val(rs->Text(QStringLiteral("RelGridType")))));
    text("PreCode", preCode);
    text("RptFileName", rptFileName);
    text("ParentPath", parentPath);
    text("Format", format);
}

} // namespace mdlJxc
