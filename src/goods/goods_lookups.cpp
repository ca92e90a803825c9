#include "goods/goods_lookups.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "fields/units_currencies.h"
#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QSet>

#include <optional>

namespace mdlMtl {

namespace {


// Sales: the starting price follows the user's default price setting.
constexpr int kSalesBusiness = 2;

// The rows of a query on the account set; null when there is no account set or it fails.
std::unique_ptr<Recordset> query(const QString &sql, const QVariantList &params)
{
    if (!gDbData)
        return nullptr;
    return gDbData->OpenRecordset(sql, params);
}

bool found(const std::unique_ptr<Recordset> &rs)
{
    return rs && rs->RecordCount() > 0;
}

// A value read by its leading number; Null gives 0.
double numberOf(const QVariant &value)
{
    return vb::Val(mdlGridEx::CellText(value));
}

// The first column of the first row by its leading number; 0 without rows (a Sum over no rows
// is Null and so 0 as well).
double firstNumber(const std::unique_ptr<Recordset> &rs)
{
    if (!found(rs) || rs->FieldCount() <= 0)
        return 0;
    rs->MoveFirst();
    return numberOf(rs->Value(rs->FieldName(0)));
}

// A new line from the first row of `rs` in the base currency, or an empty line.
clsMtl firstLine(const std::unique_ptr<Recordset> &rs)
{
    clsMtl line;
    if (!found(rs))
        return line;
    rs->MoveFirst();
    line.Serial(true, *rs);
    line.MoneyType = gstrBaseMoney;
    return line;
}

// The rows of `table` whose `column` equals `value`; null for names that are not plain.
std::unique_ptr<Recordset> rowsWhere(const QString &table, const QString &column, const QString &value)
{
    const std::optional<SqlName> t = SqlName::From(table), c = SqlName::From(column);
    if (!t || !c)
        return nullptr;
    return query(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?"), {*t, *c}), {value});
}

// Sum(Amount * IOType) over the rows of `table` with the barcode and the extra condition.
double barCodeSum(const QString &table, const QString &barCode, const QString &condition,
                  const QVariantList &extra)
{
    const std::optional<SqlName> t = SqlName::From(table);
    if (!t)
        return 0;
    QVariantList params{barCode};
    params += extra;
    return firstNumber(
        // The lines of voided bills count no more than they do in stock.
        query(SqlName::Fill(QStringLiteral("SELECT Sum(Amount * IOType) FROM %1 WHERE BarCode = ? AND COALESCE(EditFlag, 0) <> -1"),
                            {*t})
                  + condition,
              params));
}

} // namespace

bool GetMtlNameByCode(const QString &code)
{
    return found(query(QStringLiteral("SELECT Name FROM Pub_CJB WHERE Code = ?"), {code}));
}

int GetAgioFlag(const QString &code)
{
    const auto rs = query(QStringLiteral("SELECT AgioFlag FROM Pub_CJB WHERE Code = ?"), {code});
    return int(vb::CLng(firstNumber(rs)));
}

namespace {

// A goods line read from the goods master becomes a new line with its starting price: for sales
// (businessType 2) by the user's default price setting, for any other business the cost price.
void startAsNewLine(clsMtl &line, int businessType, const QString &customer)
{
    // Marked new before the price rule: the last-price lookup leaves out the line's own stored
    // row by its ID, and the goods master's ID is no line's ID.
    line.ID = -1;
    if (businessType == kSalesBusiness) {
        switch (glngDftPriceType) {
        case 1:
            line.SalePrice = line.Price1;
            break;
        case 2:
            line.SalePrice = line.Price2;
            break;
        default:
            break;
        }
        line.SetOriginPrice(line.SalePrice);
        if (glngDftPriceType == 3 && !customer.isEmpty()) {
            try {
                GetLastPrice(customer, line);
            } catch (const VbError &) {
                // The goods' own sale price stays the starting price.
            }
        }
    } else {
        line.SetOriginPrice(line.CostPrice);
    }
    line.MoneyType = gstrBaseMoney;
}

} // namespace

clsMtl GetMtlFromDBByCode(const QString &value, int businessType, const QString &customer, const QString &column)
{
    clsMtl line;
    const std::optional<SqlName> c = SqlName::From(column);
    if (!c)
        return line;
    const auto rs = query(SqlName::Fill(QStringLiteral("SELECT * FROM v_PubCJB WHERE %1 = ?"), {*c}), {value});
    if (!found(rs))
        return line;
    rs->MoveFirst();
    line.Serial(true, *rs);
    startAsNewLine(line, businessType, customer);
    return line;
}

QHash<QString, clsMtl> GetMtlsFromDBByCodes(const QStringList &codes, int businessType, const QString &customer)
{
    QHash<QString, clsMtl> lines;
    // Codes as the goods master compares them: without regard to case.
    QStringList wanted;
    QSet<QString> seen;
    for (const QString &code : codes)
        if (!code.isEmpty() && !seen.contains(code.toLower())) {
            seen.insert(code.toLower());
            wanted << code;
        }
    for (const SqlInList &run : SqlInList::Runs(wanted)) {
        const auto rs = query(QStringLiteral("SELECT * FROM v_PubCJB WHERE Code IN (%1)").arg(run.Marks), run.Values);
        if (!rs)
            continue;
        for (bool more = rs->RecordCount() > 0 && rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext()) {
            clsMtl line;
            line.Serial(true, *rs);
            const QString key = line.Code.toLower();
            if (lines.contains(key))
                continue; // the first row of a code, as the single lookup takes it
            startAsNewLine(line, businessType, customer);
            lines.insert(key, line);
        }
    }
    return lines;
}

void GetLastPrice(const QString &customer, clsMtl &line)
{
    DbTool &db = mdlIndex::DataDb();
    // The newest sale first; a sale without a date counts as the oldest on both engines, and of
    // two sales on one date the later stored line wins.
    const auto rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM v_cjio WHERE (OrderType = 41 OR OrderType = 44) AND Customer = ?"
                       " AND CLCode = ? AND Unit = ? AND ID <> ?"
                       " ORDER BY CASE WHEN BillDate IS NULL THEN 1 ELSE 0 END, BillDate DESC, ID DESC LIMIT 1"),
        {customer, line.Code, line.Unit, line.ID});
    if (!rs)
        throw VbError(VbErr::DbFailure, db.LastError());
    if (rs->RecordCount() <= 0)
        return;
    rs->MoveFirst();
    const double price = numberOf(rs->Value(QStringLiteral("Price")));
    const double dealPrice = numberOf(rs->Value(QStringLiteral("CJPrice")));
    // The line starts from the customer's last price as its list price and repeats that sale's
    // deal price, so the discount the customer got shows as the line's discount.
    line.SalePrice = price;
    line.SetOriginPrice(price);
    if (price != 0 && dealPrice != 0)
        line.SetCJPrice(dealPrice);
}

clsMtl GetMtlFromDBByBarCode(const QString &barCode, const QString &table)
{
    return firstLine(rowsWhere(table, QStringLiteral("BarCode"), barCode));
}

clsMtl GetMtlFromDBByField(const QString &value, const QString &table, const QString &column)
{
    return firstLine(rowsWhere(table, column, value));
}

QString GetMtlCodeByAntiCode(const QString &antiCode, QString &barCode, std::shared_ptr<clsMtl> &line,
                             const QString &exceptBill)
{
    // A voided receipt took nothing in, as its lines count nowhere in stock.
    QString sql = QStringLiteral("SELECT C.CusText1, C.CusText2, C.CusText3, C.CusText4, C.CusText5, C.ObjID, C.CLName, A.*"
                                 " FROM JXC_IOCKCJBAnti AS A INNER JOIN JXC_IOCKCJB AS C"
                                 " ON (A.BillCode = C.BillCode AND A.CLCode = C.CLCode)"
                                 " WHERE C.IOType = 1 AND A.AntiCode = ? AND COALESCE(C.EditFlag, 0) <> -1");
    QVariantList params{antiCode};
    if (!exceptBill.isEmpty()) {
        sql += QStringLiteral(" AND A.BillCode <> ?");
        params << exceptBill;
    }
    const auto rs = query(sql, params);
    if (!found(rs))
        return {};
    rs->MoveFirst();
    if (!line)
        line = std::make_shared<clsMtl>();
    line->Serial(true, *rs);
    barCode = mdlGridEx::CellText(rs->Value(QStringLiteral("BarCode")));
    return mdlGridEx::CellText(rs->Value(QStringLiteral("CLCode")));
}

double GetSumAmountByBarCode(const QString &barCode, const QString &table, int direction)
{
    return barCodeSum(table, barCode, QStringLiteral(" AND IOType = ?"), {direction});
}

double GetSumAmountByBarCodeEx(const QString &barCode, const QString &table)
{
    return barCodeSum(table, barCode, {}, {});
}

} // namespace mdlMtl
