#pragma once
// How the savers of this folder run one unit of work and read what is stored of a bill: each attempt in its own transaction (which
// joins a caller's), run again when the server aborted it as a deadlock or serialization failure, never when the connection is gone.

#include "bills/engine/advisory_lock.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/order_store.h"
#include "bills/engine/row_lookups.h"
#include "bills/engine/stock_posting.h"
#include "bills/model/bill_lines.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/cls_order.h"
#include "core/edit_versions.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/vb_error.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace BillPosting::detail {

// A save that the server aborts as a deadlock or a serialization failure is run again, at most
// this many times in all.
constexpr int kAttempts = 3;

// Deadlock (40P01), serialization failure (40001), two workstations adding the same stock row at
// once (23505), or a SQLite write lock that did not come in time: running the whole save again
// succeeds once the other workstation is done. The connection reports the server's message text.
inline bool isRetryable(const QString &error)
{
    static const char *const kMarks[] = {"40P01", "40001", "deadlock detected", "could not serialize access",
                                         "duplicate key value violates unique constraint \"ux_jxc_ckcjb",
                                         "database is locked"};
    for (const char *mark : kMarks)
        if (error.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    return false;
}

// The outcome of one attempt.
enum class Outcome { Done, Retry, Failed };

// Runs one attempt inside its own transaction. `body` answers false (with `why` set, or the
// connection's last error) to roll back; throwing rolls back too. The statements `last` holds
// once the body is done are run with the COMMIT, on a server in its round trip.
template <class Body>
Outcome attempt(DbTool &db, QString &why, Body &&body, const QList<DbUnprepared::Statement> *last = nullptr)
{
    why.clear();
    bool ok = false;
    QString lastError;
    try {
        Transaction trans(db, mdlJxc::SaveSettings(db));
        if (!trans.IsActive()) {
            lastError = db.LastError();
        } else {
            ok = body(lastError);
            // An inner routine that failed ends the whole transaction: nothing of it may commit.
            if (ok && db.IsDoomed()) {
                ok = false;
                if (lastError.isEmpty())
                    lastError = db.LastError();
            }
            if (ok) {
                ok = last ? trans.Commit(*last) : trans.Commit();
                if (!ok)
                    lastError = db.LastError();
            } else {
                if (lastError.isEmpty())
                    lastError = db.LastError();
                trans.Rollback();
            }
        }
    } catch (const VbError &e) {
        ok = false;
        lastError = e.Description();
    } catch (const std::exception &e) {
        ok = false;
        lastError = QString::fromUtf8(e.what());
    }
    if (ok)
        return Outcome::Done;
    // Whatever a step made of it, a connection gone is what went wrong; and no conflict with
    // another workstation that running the save again would get past.
    if (db.ConnectionLost()) {
        why = DbTool::LostConnectionText();
        return Outcome::Failed;
    }
    why = lastError;
    return isRetryable(lastError) ? Outcome::Retry : Outcome::Failed;
}

inline void setMessage(QString *message, const QString &text)
{
    if (message)
        *message = text;
}

// What a repeated attempt starts from: the bill and its goods lines as the caller handed them
// over. Calling it puts them back.
class HandedOver
{
public:
    HandedOver(clsOrder &order, const MtlLines &lines) : mOrder(order), mOrderBefore(order), mLines(lines)
    {
        mLinesBefore.reserve(lines.size());
        for (const auto &line : lines)
            mLinesBefore.push_back(*line);
    }
    void operator()() const
    {
        mOrder = mOrderBefore;
        for (std::size_t i = 0; i < mLines.size(); ++i)
            *mLines[i] = mLinesBefore[i];
    }

private:
    clsOrder &mOrder;
    const clsOrder mOrderBefore;
    const MtlLines &mLines;
    std::vector<clsMtl> mLinesBefore;
};

// A save run as attempts: `run` makes one attempt (answering its outcome, `why` set when it did
// not succeed) until one is done, one fails for good or the save is refused (`refused` set by the
// attempt); `restore` puts back what the caller handed over before each repeat and after a
// failure. A failure is logged under `module`, `proc` and the bill's `code` (read after the
// restore). On false `message` says why: a refusal as it stands, anything else after `failText`.
template <class Run, class Restore>
bool saveInAttempts(const QString &module, const QString &proc, const QString &code, const QString &failText,
                    QString *message, bool &refused, Run &&run, Restore &&restore)
{
    QString why;
    for (int round = 1; round <= kAttempts; ++round) {
        if (round > 1)
            restore();
        const Outcome outcome = run(why);
        if (outcome == Outcome::Done) {
            setMessage(message, {});
            return true;
        }
        if (outcome == Outcome::Failed || refused)
            break;
    }
    // Another workstation changed the bill since this one read it: told as it stands.
    refused = refused || mdlVersion::IsRefusal(why);
    // Nothing of the save is stored: the bill and its lines stay as the caller handed them over.
    restore();
    if (refused) {
        setMessage(message, why);
        return false;
    }
    mdlFile::WriteErrLog(module, proc, code, VbErr::DbFailure, why);
    setMessage(message, failText + why);
    return false;
}

// The open account set, for the savers called without a connection; null with `message` set to
// why, after `failText`, when none is open.
inline DbTool *accountSet(const QString &failText, QString *message)
{
    if (!gDbData)
        setMessage(message, failText + QStringLiteral("没有打开账套"));
    return gDbData.get();
}

// What any save checks first: a known mode (2 add, 3 edit). False with `message` set to why,
// after `failText`.
inline bool canSave(int mode, const QString &failText, QString *message)
{
    if (mode != 2 && mode != 3) {
        setMessage(message, failText + QStringLiteral("无效的保存方式"));
        return false;
    }
    return true;
}

// A step inside an attempt: false stops the attempt; the connection's error, when there is one,
// says why, otherwise the step's own text does.
inline bool step(DbTool &db, bool ok, const QString &what, QString &why)
{
    if (ok && !db.IsDoomed())
        return true;
    if (why.isEmpty())
        why = db.LastError().isEmpty() ? what : db.LastError();
    return false;
}

// Stops other workstations editing, deleting or voiding the same stored bill until this
// transaction ends. Taken before anything of the stored bill is read. On a server the reads
// `then` go in the lock's round trip, after it, each row they return to `take` (the read's index
// and its columns as text).
inline bool lockBill(DbTool &db, const clsOrder &order, const QList<DbUnprepared::Statement> &then = {},
                     const std::function<void(int, const QStringList &)> &take = {})
{
    if (db.DBType != DbTool::PostgreSQL)
        return true;
    const QString table = mdlJxc::GetOrderTable(order.OrderType());
    // Sent as statements sent together are, so the transaction's BEGIN, not sent yet, goes in the
    // lock's round trip instead of one of its own.
    QList<DbUnprepared::Statement> statements{mdlJxc::AdvisoryLockStatement(
        mdlJxc::AdvisoryKey(QStringLiteral("bill:") + table + QLatin1Char(':') + order.Code.toLower()))};
    statements.append(then);
    return DbUnprepared::RunTogether(db, statements, [&](int statement, const QStringList &row) {
        if (statement > 0 && take)
            take(statement - 1, row);
    });
}

// The read of the stored lines of a bill from its line table: every column, or only `columns`
// (those the table has, in the table's order, so a line loads them as it would from the whole
// row). False when there is nothing to read: no line table, or no number.
inline bool storedLinesStatement(DbTool &db, const clsOrder &order, const QStringList &columns,
                                 DbUnprepared::Statement &statement)
{
    const QString table = mdlJxc::GetOrderDetailTable(order.OrderType());
    if (table.isEmpty() || order.Code.trimmed().isEmpty())
        return false;
    QString list = mdlJxc::SelectList(db, table);
    if (!columns.isEmpty() && list != QLatin1String("*")) {
        QList<SqlName> named;
        for (const QString &c : db.Columns(table))
            if (columns.contains(c, Qt::CaseInsensitive))
                named << SqlName::Checked(c);
        if (!named.isEmpty())
            list = SqlName::FillEach(QStringLiteral("%1"), named, QStringLiteral(", "));
    }
    statement = {QStringLiteral("SELECT ") + list
                     + SqlName::Fill(QStringLiteral(" FROM %1 WHERE BillCode = ? ORDER BY OrderNo, ID"), {SqlName::Checked(table)}),
                 {order.Code}};
    return true;
}

// The lines of the row set that read gave.
template <class T>
inline void storedLinesFrom(Recordset &rs, std::vector<std::shared_ptr<T>> &lines)
{
    lines.clear();
    for (bool more = rs.MoveFirst(); more && !rs.IsEOF(); more = rs.MoveNext()) {
        auto line = std::make_shared<T>();
        line->Serial(true, rs);
        lines.push_back(std::move(line));
    }
}

// The stored lines of a bill, read from its line table (see storedLinesStatement).
template <class T>
inline bool readStoredLines(DbTool &db, const clsOrder &order, std::vector<std::shared_ptr<T>> &lines,
                            const QStringList &columns = {})
{
    lines.clear();
    DbUnprepared::Statement read;
    if (!storedLinesStatement(db, order, columns, read))
        return true;
    auto rs = db.OpenRecordset(read.sql, read.params);
    if (!rs)
        return false;
    storedLinesFrom(*rs, lines);
    return true;
}

// The columns of a stored goods line that posting it again or taking it back reads: which goods
// in which warehouse, the source bill it executes, and its quantity and prices.
inline const QStringList &postedLineColumns()
{
    static const QStringList kColumns{
        QStringLiteral("ID"),          QStringLiteral("BillCode"),     QStringLiteral("OrderNo"),
        QStringLiteral("IOType"),      QStringLiteral("CKName"),       QStringLiteral("CLCode"),
        QStringLiteral("MtlType"),     QStringLiteral("RelBillCode"),  QStringLiteral("RelOrderType"),
        QStringLiteral("Amount"),      QStringLiteral("AmountExec"),   QStringLiteral("CJPrice"),
        QStringLiteral("Price"),       QStringLiteral("CostPrice"),    QStringLiteral("SumP"),
        QStringLiteral("EditFlag")};
    return kColumns;
}

// The stored header of the bill (its number and type decide); false when there is none. `row`,
// when given, receives the row set on the stored row, for the edit to write through.
inline bool readStoredHeader(DbTool &db, const clsOrder &order, clsOrder &stored, std::unique_ptr<Recordset> *row = nullptr)
{
    stored = clsOrder();
    stored.SetOrderType(order.OrderType());
    stored.Code = order.Code;
    std::unique_ptr<Recordset> rs;
    const bool found = mdlJxc::GetOrderInfo(db, stored, order.OrderType(), rs);
    if (row)
        *row = found ? std::move(rs) : nullptr;
    return found;
}

// lockBill, then readStoredHeader and readStoredLines of the bill `order` (only `lineColumns`
// of its lines), as attempts take the stored state of a bill they change: `found` says whether
// there is a header (without one, the lines are read only `linesIfMissing`); `headerRow`, when given, receives its row set. On a server both reads go in
// the lock's round trip, after it, with `alsoRead` after them (their rows to `take`). False, with
// `err` set as each step words its failure, stops the attempt.
template <class T>
inline bool lockAndReadStored(DbTool &db, const clsOrder &order, clsOrder &stored, bool &found,
                              std::vector<std::shared_ptr<T>> &lines, const QStringList &lineColumns,
                              bool linesIfMissing, QString &err, std::unique_ptr<Recordset> *headerRow = nullptr,
                              const QList<DbUnprepared::Statement> &alsoRead = {},
                              const std::function<void(int, const QStringList &)> &take = {})
{
    DbUnprepared::Statement header;
    if (db.DBType != DbTool::PostgreSQL || !mdlJxc::OrderInfoStatement(db, order.OrderType(), order.Code, header)) {
        if (!step(db, lockBill(db, order, alsoRead, take), QStringLiteral("锁定单据"), err))
            return false;
        found = readStoredHeader(db, order, stored, headerRow);
        lines.clear();
        return (!found && !linesIfMissing)
               || step(db, readStoredLines(db, order, lines, lineColumns), QStringLiteral("读取单据明细"), err);
    }
    lines.clear();
    const QString table = mdlJxc::GetOrderTable(order.OrderType());
    QList<DbUnprepared::Statement> statements{
        mdlJxc::AdvisoryLockStatement(
            mdlJxc::AdvisoryKey(QStringLiteral("bill:") + table + QLatin1Char(':') + order.Code.toLower())),
        header};
    QList<int> asSets{1};
    DbUnprepared::Statement lineRead;
    if (storedLinesStatement(db, order, lineColumns, lineRead)) {
        statements.append(lineRead);
        asSets.append(2);
    }
    const int readFrom = int(statements.size());
    statements.append(alsoRead);
    std::vector<std::unique_ptr<Recordset>> sets;
    if (!step(db, DbUnprepared::RunTogether(db, statements, [&](int statement, const QStringList &row) {
                  if (statement >= readFrom && take)
                      take(statement - readFrom, row);
              }, asSets, sets),
              QStringLiteral("锁定单据"), err))
        return false;
    stored = clsOrder();
    stored.SetOrderType(order.OrderType());
    stored.Code = order.Code;
    found = sets[0] && mdlJxc::OrderInfoFrom(stored, *sets[0]);
    if (headerRow)
        *headerRow = found ? std::move(sets[0]) : nullptr;
    if (sets.size() > 1) {
        if (!sets[1])
            return step(db, false, QStringLiteral("读取单据明细"), err);
        storedLinesFrom(*sets[1], lines);
    }
    return true;
}

// The stored state of a bill about to be edited, read under its lock so nobody else changes it
// meanwhile: its header (`hadStored` false when there is none) and, when `withLines`, its lines
// as last posted. A void bill refuses the edit (`refused` set). False stops the attempt. `storedRow`,
// when given, receives the header's row set, so that the edit writes it without reading it again.
// `alsoRead` and `take` go with the bill's lock (see lockBill).
template <class T>
inline bool readForEdit(DbTool &db, const clsOrder &order, clsOrder &stored, bool &hadStored,
                        std::vector<std::shared_ptr<T>> &lines, bool withLines, QString &err, bool &refused,
                        const QStringList &lineColumns = {}, std::unique_ptr<Recordset> *storedRow = nullptr,
                        const QList<DbUnprepared::Statement> &alsoRead = {},
                        const std::function<void(int, const QStringList &)> &take = {})
{
    // On a server the header and lines are read in the lock's round trip.
    if (db.DBType == DbTool::PostgreSQL && withLines) {
        if (!lockAndReadStored(db, order, stored, hadStored, lines, lineColumns, true, err, storedRow, alsoRead, take))
            return false;
        if (hadStored && stored.FlagE == -1) {
            err = QStringLiteral("作废的单据不能修改");
            refused = true;
            return false;
        }
        return true;
    }
    if (!step(db, lockBill(db, order, alsoRead, take), QStringLiteral("锁定单据"), err))
        return false;
    hadStored = readStoredHeader(db, order, stored, storedRow);
    if (hadStored && stored.FlagE == -1) {
        err = QStringLiteral("作废的单据不能修改");
        refused = true;
        return false;
    }
    return !withLines || step(db, readStoredLines(db, order, lines, lineColumns), QStringLiteral("读取单据明细"), err);
}

} // namespace BillPosting::detail
