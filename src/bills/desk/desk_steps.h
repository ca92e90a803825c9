#pragma once
// The steps the front desk's saves share inside their transaction: statements that fail throw for
// the run to roll back, a refusal carries its text out of the run, rows are appended from the seat
// record and from goods lines, bill numbers are taken on the transaction's own connection.

#include "bills/desk/hotel_desk.h"
#include "platform/db/sql_name.h"

#include <QVariantList>

#include <memory>

class Recordset;

namespace mdlHotelDesk::steps {

// Thrown inside a save to roll everything back and tell the user `Text`.
struct Refusal
{
    QString Text;
};

// Runs `body` as one transaction on `db`: a Refusal gives its text, a failure the database's
// reason (logged under `proc`); otherwise Done with what `body` put into `result`.
DeskResult Run(DbTool &db, const QString &proc, const std::function<void(DbTool &, DeskResult &)> &body);

// Executes `sql` with `values`; a failure throws. Returns the rows it changed.
qint64 Exec(DbTool &db, const QString &sql, const QVariantList &values = {});

// `name` as it comes from the bill kind, the one form in which a table enters the desk's statements;
// a name that breaks the rule of table names refuses the save before anything is written.
SqlName Table(const QString &name);

// The record appended as a new row of `table` (ID as the record has it).
void AppendRecord(DbTool &db, const SqlName &table, clsHotel &record);
// The stored header of bill `billCode` rewritten from `record`, keeping its ID; false when the
// bill has no header.
bool RewriteHeader(DbTool &db, const QString &billCode, clsHotel &record);
// The line appended to `table`.
void AppendLine(DbTool &db, const SqlName &table, clsMtl &line);

// A number for `table` by the kind's prefix and format at `now` that no row of it has yet.
QString NewNumber(DbTool &db, const DeskContext &ctx, const SqlName &table);
// `wanted` when it is not empty and no row of `table` has it, else a new number.
QString FreeNumber(DbTool &db, const DeskContext &ctx, const SqlName &table, const QString &wanted);

// A room-fee line of the seat at its prices: name, the bill, the seat's type and charging method,
// quantity 1, IsRoom 1, MtlType 6, the seat's list price and price; with `seatRate` the seat's
// own discount rate is set over both last (an opening), else the line keeps the seat's price.
clsMtl RoomFeeLine(DbTool &db, const DeskContext &ctx, const clsHotel &seat, const QString &name,
                   const QString &billCode, bool seatRate);

// The deposit receipt of HotelAddYJ; `replace` drops a receipt stored earlier under the record's
// number first.
void AddDeposit(DbTool &db, const DeskContext &ctx, clsHotel &record, const QString &relBillCode, bool replace);

// The bill's consumption lines replaced by `lines` (mdlHotel::SaveXFMX, goods counted in the
// context's warehouse) inside the caller's transaction; the record takes the bill's totals.
void SaveLines(DbTool &db, const DeskContext &ctx, MtlLines &lines, clsHotel &record);

// The warehouse the desk's goods leave: the context's, else the program's default, else the set's
// first (mdlHotel::ConsumptionWarehouse); "" when the set has none.
QString StockWarehouse(DbTool &db, const DeskContext &ctx);

// The dates a row must not leave to the record's own defaults: each empty one becomes `moment`.
void FillDates(clsHotel &record, const QString &moment);

// Amounts in messages: the general number text.
QString Num(double value);

} // namespace mdlHotelDesk::steps
