#pragma once
// Keeping a bill's header row in step with its clsOrder: add or update the row, test whether a
// number is taken, load, delete and void a bill, read a bill kind's definition.

#include <QList>
#include <QString>

#include "platform/db/unprepared.h"

#include <functional>
#include <memory>

class DbTool;
class clsOrder;
class Recordset;
namespace mdlIndex {
class NewIdClaim;
}
namespace mdlVersion {
class SentClaim;
}

namespace mdlJxc {

// Whether a save stamps the supplier's last receipt date itself, or leaves it to a caller that
// takes the partner's lock first (StampSupplierDate).
enum class SupplierDate { Stamp, ByCaller };

// Each routine works on the connection it is given; the overloads without one work on the open
// account set (gDbData) and log its absence.
// mode 2 adds (new ID, number checked), any other mode updates the row with the bill's Code.
bool AddEditOrder(DbTool &db, clsOrder &order, int mode, SupplierDate date = SupplierDate::Stamp);
bool AddEditOrder(clsOrder &order, int mode, SupplierDate date = SupplierDate::Stamp);
bool AddOrder(DbTool &db, clsOrder &order, SupplierDate date = SupplierDate::Stamp);
// Reads a new bill's save sends in the round trip that claims the bill's number on a server, so
// they cost no round trip of their own: each row they return goes to `take` (the read's place in
// `statements`, the columns as text, Null as a null QString). `answered` says whether they ran;
// `taken` whether they ran with the number the bill kept: a number taken meanwhile elsewhere gives
// the bill another one, and reads made for the first are not taken.
struct ClaimRead
{
    QList<DbUnprepared::Statement> statements;
    std::function<void(int, const QStringList &)> take;
    bool answered = false;
    bool taken = false;
};
// The same with `alsoClaim` (new IDs of another table the save adds rows to, when given) claimed
// with the bill's number, in its round trip on a server; the caller finishes the claim. With
// `deferred` a row whose new ID is known is not written but appended to it as its statement,
// which the caller sends (with the COMMIT, say): nothing may read the row before. With `read`
// its reads are sent with the number's claim (not on a file set, where `taken` stays false).
bool AddOrder(DbTool &db, clsOrder &order, SupplierDate date, mdlIndex::NewIdClaim *alsoClaim,
              QList<DbUnprepared::Statement> *deferred, ClaimRead *read = nullptr);
bool AddOrder(clsOrder &order, SupplierDate date = SupplierDate::Stamp);
bool EditOrder(DbTool &db, clsOrder &order, SupplierDate date = SupplierDate::Stamp);
// The same with the bill's row as this transaction already read it under the bill's lock
// (GetOrderInfo's row set on the row), so the row is not read a second time; null reads it.
bool EditOrder(DbTool &db, clsOrder &order, SupplierDate date, std::unique_ptr<Recordset> storedRow);
// The same, with the claim of the bill's version and the row's change not run but appended to
// `held` (the claim through `claim`), for a caller that sends them with others and rolls back
// when the claim's answer is a refusal; the bill is then at the version the claim makes.
bool EditOrder(DbTool &db, clsOrder &order, SupplierDate date, std::unique_ptr<Recordset> storedRow,
               QList<DbUnprepared::Statement> &held, mdlVersion::SentClaim &claim);
bool EditOrder(clsOrder &order, SupplierDate date = SupplierDate::Stamp);
// The supplier's last receipt date of a purchase receipt (31, 36), in a transaction that joins
// the caller's; true when done or nothing to do, a failure is logged.
bool StampSupplierDate(DbTool &db, const clsOrder &order);
bool StampSupplierDate(const clsOrder &order);
// The statement StampSupplierDate runs, for a caller that sends it together with others; none
// for a bill that stamps no date.
QList<DbUnprepared::Statement> SupplierDateStatements(const clsOrder &order);
bool IsExistOrder(DbTool &db, const clsOrder &order);
bool IsExistOrder(const clsOrder &order);
bool DelOrder(DbTool &db, clsOrder &order);
bool DelOrder(clsOrder &order);
bool VoidOrder(DbTool &db, clsOrder &order);
bool VoidOrder(clsOrder &order);
// What DelOrder (or, `voiding`, VoidOrder) writes after claiming the bill's version, for a caller
// that claims it and sends them together with others; none for a bill type without a table.
QList<DbUnprepared::Statement> RemoveOrderStatements(const clsOrder &order, bool voiding);
// Loads the bill of `orderType` with order.Code; `rs` receives the open row set on the found row.
bool GetOrderInfo(DbTool &db, clsOrder &order, int orderType, std::unique_ptr<Recordset> &rs);
// GetOrderInfo in two halves, for a caller that sends the read with other statements in one round
// trip: the read of bill `code` of type `orderType` (false, logged, when the type has no table),
// then the header taken from the row set it gave (false when it holds no row, or the row does not
// load, logged), with `rs` left on the row.
bool OrderInfoStatement(DbTool &db, int orderType, const QString &code, DbUnprepared::Statement &statement);
bool OrderInfoFrom(clsOrder &order, Recordset &rs);
bool GetOrderInfo(clsOrder &order, int orderType, std::unique_ptr<Recordset> &rs);
void UpdateVenderCus(const clsOrder &order);
// Outputs keep the caller's values when the bill kind or a column is missing. The bill kinds are
// read on the system connection `sysDb`; without it, on the program's (gDbSys).
void InitOrderInfo(DbTool &sysDb, int orderKindId, int &childGridType, QString &caption, int &softId,
                   int &inOutType, QString &preCode, QString &format, int &relGridType, QString &parentPath,
                   QString &rptFileName);
void InitOrderInfo(int orderKindId, int &childGridType, QString &caption, int &softId, int &inOutType,
                   QString &preCode, QString &format, int &relGridType, QString &parentPath,
                   QString &rptFileName);
// The same on the system connection that goes with account-set connection `data` (SystemDbFor).
void InitOrderInfoFor(DbTool &data, int orderKindId, int &childGridType, QString &caption, int &softId,
                      int &inOutType, QString &preCode, QString &format, int &relGridType, QString &parentPath,
                      QString &rptFileName);

} // namespace mdlJxc
