#pragma once
// What the goods window writes besides the record form: the goods row with the code change that
// follows it into bills of materials, bill lines, price rows and stock rows; deleting goods; the
// names and units of bill lines brought in line with their goods; stock limits; price entries;
// the audit. Each is one transaction on the given connection: it all lands or nothing does.
// Values travel as bound parameters; a column named by a layout must be a column of the table.
// Routines answer what they have to say in `message` (empty when there is nothing to say) and
// show nothing.

#include "core/edit_versions.h"

#include "platform/db/sql_condition.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DbTool;
class QDate;
class Recordset;
class clsMtl;

namespace mdlMtl {

// True when a stock-bill line or an order line names the goods.
bool IsMtlInBills(DbTool &db, const QString &code);

// What keeps a goods from being deleted, as a text for the refusal ("单据明细", "物料清单",
// "库存"), or "" when nothing uses it.
QString MtlUsedBy(DbTool &db, const QString &code);

// Stores the goods row that `rs` holds (its current row, added or edited but not yet updated):
// Code is trimmed and must be set and unique ("编码X已经存在，请重新输入!"); a new row takes a new
// ID. On an edit (`oldCode` not empty) the bill-of-materials component rows of the old code take
// the new code and names; when the code changed, also the bill lines (code and names, whatever
// the state of their bill), the anti-counterfeit codes, the price entries and the stock rows with
// their limits move to the new code and the stock of every warehouse is recounted (`db` is then
// the account set gDbData; a goods-library file has none of these tables). One
// transaction; false with the message when anything failed, which leaves everything as it was.
bool SaveMtlRecord(DbTool &db, Recordset &rs, const QString &oldCode, QString &message);

// Deletes the goods of these rows with their pictures and price entries. A goods used by bill
// lines, a bill of materials or a stock row holding stock is refused, and so is one another
// workstation changed since the window showed it: nothing is deleted and the message says why.
bool DeleteMtls(DbTool &db, const QVector<mdlVersion::ShownRow> &rows, QString &message);

// Moves the goods of these rows into group `groupID`, which must exist and none of them changed
// since the window showed it; false with the message otherwise, and nothing is moved.
bool MoveMtlsToGroup(DbTool &db, const QVector<mdlVersion::ShownRow> &rows, int groupID, QString &message);

// Writes names, models, specifications, brands and colours (unitOnly false) or the unit
// (unitOnly true) of each goods into every bill line of its code; goods without a code are
// skipped.
bool SyncMtlIO(DbTool &db, const QVector<std::shared_ptr<clsMtl>> &lines, bool unitOnly, QString &message);

// One warehouse's stock of a goods as the stock page shows it.
struct StockRow {
    QString CKName;
    double Amount = 0;
    double UpAmount = 0;
    double DownAmount = 0;
};

// The stock of `code` in every warehouse the user may see (`scope` on the columns of JXC_CK,
// empty = all), in the warehouses' order; warehouses without a stock row show zeros. Writes
// nothing.
QVector<StockRow> ReadStockRows(DbTool &db, const QString &code, const SqlCondition &scope = {});

// The value a typed limit stands for: its leading number, 0 when it has none.
double LimitValue(const QString &text);

// Sets UpAmount or DownAmount (`column`) of `warehouse` for every goods code, adding the stock
// row where a goods has none.
bool SetStockLimit(DbTool &db, const QString &warehouse, const QStringList &codes, const QString &column,
                   double value, QString &message);

// Writes one cell of a price entry. A number column (`numeric`) takes a number in the user's
// format or refuses the text ("请输入数字！"); a column Pub_CJPrice does not have is refused.
bool SetPriceCell(DbTool &db, int id, const QString &column, const QString &text, bool numeric, QString &message);

// Writes a picked date into a date cell of a property page: page 0 a batch row (JXC_CKCJBPH),
// page 1 a price entry (Pub_CJPrice), by row ID; a column the table does not have, the ID column
// and any other page are refused ("该列不能修改！").
bool SetPropDate(DbTool &db, int page, int id, const QString &column, const QDate &date, QString &message);

// The cost and sale price of a price entry become the goods' prices, unless another workstation
// changed the goods since `goods` was read; on success `goods` holds the prices and the version.
bool SetDftPrice(DbTool &db, clsMtl &goods, double costPrice, double salePrice, QString &message);

// Audits (flag 1) or reverses the audit (flag 0) of the goods line, by `user`. Refusals: already
// audited, no stored goods, with `auditSame` a reverse by another user than the auditor, and a
// goods another workstation changed since the line was read (the refusal names the change).
// The line takes the new state and version when it was written. `icon` receives the message's icon
// (ui::vbExclamation or ui::vbInformation).
bool AuditMtl(DbTool &db, clsMtl &line, int flag, const QString &user, bool auditSame, QString &message, int &icon);

} // namespace mdlMtl
