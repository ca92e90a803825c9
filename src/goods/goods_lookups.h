#pragma once
// Goods found by one identifying value: a goods code, a barcode, a batch number or an
// anti-counterfeit code, for every place where a user types or scans one (the bill window, the
// record dialog, the bill query window, grid imports, the goods window's property grid).
//
// All lookups read the open account set gDbData. Values travel as bound parameters; table and
// column names come from program code and must be plain names (letters, digits, "_"), otherwise
// the lookup reads as nothing found. A goods line that comes back empty (Code "") means not
// found. Apart from GetLastPrice the lookups swallow every failure: a failed query reads as
// nothing found, and nothing is logged or shown.

#include "bills/model/cls_mtl.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace mdlMtl {

// True when a goods with exactly this code exists in the goods master.
bool GetMtlNameByCode(const QString &code);

// The goods' AgioFlag (1: discounts apply), rounded half to even; 0 when the goods is missing
// or the flag is empty.
int GetAgioFlag(const QString &code);

// A new goods line from the goods (with its group name) whose `column` equals `value`, or an
// empty line. A found line is marked new (ID -1), takes the base currency and its starting
// price: for sales (businessType 2) by the user's default price setting (sale price, price 1,
// price 2, or the customer's last price), for any other business the cost price.
clsMtl GetMtlFromDBByCode(const QString &value, int businessType, const QString &customer,
                          const QString &column = QStringLiteral("Code"));

// The goods of these codes as GetMtlFromDBByCode makes them, read in one statement (in parts of
// 500 codes for very long lists), keyed by code in lower case; a code without goods has no entry.
QHash<QString, clsMtl> GetMtlsFromDBByCodes(const QStringList &codes, int businessType, const QString &customer);

// When the customer has bought this goods in this unit before (sales issues and bill type 44),
// the newest such sale gives the line its prices: SalePrice and the list price become that
// sale's tax-inclusive price P, and the deal price that sale's deal price (the discount then
// being deal price / P). A line whose own stored row is that sale (same ID) does not count.
// Otherwise the line stays as it was. A failed query is thrown as VbError.
void GetLastPrice(const QString &customer, clsMtl &line);

// A new goods line from the first row of `table` with this BarCode (base currency, ID as
// stored), or an empty line.
clsMtl GetMtlFromDBByBarCode(const QString &barCode, const QString &table);

// A new goods line from the first row of `table` whose `column` equals `value` (base currency,
// ID as stored), or an empty line.
clsMtl GetMtlFromDBByField(const QString &value, const QString &table, const QString &column);

// The goods code of the stock-in line (IOType 1) that carries this anti-counterfeit code, or ""
// when there is none (then barCode and line stay as they were). Lines of voided bills and the
// codes of bill `exceptBill` do not count. On a hit barCode receives the code's barcode and
// `line` (made when null) the code row and the line's custom texts, ObjID and goods name.
QString GetMtlCodeByAntiCode(const QString &antiCode, QString &barCode, std::shared_ptr<clsMtl> &line,
                             const QString &exceptBill = {});

// Sum(Amount * IOType) over the rows of `table` with this BarCode and IOType `direction`, the lines
// of voided bills (EditFlag -1) left out; 0 when there are none.
double GetSumAmountByBarCode(const QString &barCode, const QString &table, int direction);

// Sum(Amount * IOType) over all rows of `table` with this BarCode but voided bills' lines: the units of this barcode
// still in stock; 0 when there are none.
double GetSumAmountByBarCodeEx(const QString &barCode, const QString &table);

} // namespace mdlMtl
