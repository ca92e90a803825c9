/*
 * Copies a fee line between its members and a record set, in either direction. Serial walks the
 * fields of the set and matches them by name, so the order of the columns does not matter and a
 * query may select just some of them. It neither moves to a row nor commits one: the caller has to
 * position the set before the call and update it after a write.
 */
#include "bills/model/cls_fee.h"

#include "bills/model/order_values.h"
#include "core/error_log.h"
#include "grid/grid_loading.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"


namespace {

// One value for each known column, so that loading and writing can both switch on it; a new column
// needs an entry here, in the name list and in both switches.
enum class Col {
    None, ID, BillCode, RelBillCode, RelBillDate, RelTotalPrice, RelOrderType, YSFMoney, WSFMoney,
    YTMoney, BCSFMoney, BCJHMoney, Remark, Memos, FeeType, FeeName
};

// Names are compared in lower case, so the list entries must be written in lower case too:
// "BillCode" becomes "billcode" and matches. A name not listed gives None.
Col columnOf(const QString &name)
{
    static const struct {
        const char *name;
        Col col;
    } list[] = {
        {"id", Col::ID},
        {"billcode", Col::BillCode},
        {"relbillcode", Col::RelBillCode},
        {"relbilldate", Col::RelBillDate},
        {"reltotalprice", Col::RelTotalPrice},
        {"relordertype", Col::RelOrderType},
        {"ysfmoney", Col::YSFMoney},
        {"wsfmoney", Col::WSFMoney},
        {"ytmoney", Col::YTMoney},
        {"bcsfmoney", Col::BCSFMoney},
        {"bcjhmoney", Col::BCJHMoney},
        {"remark", Col::Remark},
        {"memos", Col::Memos},
        {"feetype", Col::FeeType},
        {"feename", Col::FeeName},
    };
    const QString lower = name.toLower();
    for (const auto &c : list)
        if (lower == QLatin1String(c.name))
            return c.col;
    return Col::None;
}

} // namespace

void clsFee::Serial(bool bLoad, Recordset &rs)
{
    const int count = rs.FieldCount();
    for (int i = 0; i < count; ++i) {
        const Col col = columnOf(rs.FieldName(i));
        // The load branch ends in its own `continue`, so the writing code below runs only when
        // bLoad is false.
        if (bLoad) {
            const QString t = mdlGridEx::CellText(rs.Field(i));
            switch (col) {
            // A column the class does not know is passed over; members whose column is absent keep
            // their earlier values.
            case Col::None: break;
            case Col::ID: ID = OrderValues::WholeColumn(t); break;
            case Col::BillCode: BillCode = t; break;
            case Col::RelBillCode: RelBillCode = t; break;
            // Text that is no date, an empty one included, is replaced by the current time, so
            // loading such a row and writing it back stores that time instead of the original
            // content.
            case Col::RelBillDate: RelBillDate = vb::IsDate(t) ? t : vb::DateTimeText(vb::Clock::Now()); break;
            case Col::RelTotalPrice: RelTotalPrice = vb::Val(t); break;
            case Col::RelOrderType: RelOrderType = OrderValues::WholeColumn(t); break;
            case Col::YSFMoney: YSFMoney = vb::Val(t); break;
            case Col::WSFMoney: WSFMoney = vb::Val(t); break;
            case Col::YTMoney: YTMoney = vb::Val(t); break;
            case Col::BCSFMoney: BCSFMoney = vb::Val(t); break;
            case Col::BCJHMoney: BCJHMoney = vb::Val(t); break;
            case Col::Remark: Remark = t; break;
            case Col::Memos: Memos = t; break;
            case Col::FeeType: FeeType = t; break;
            case Col::FeeName: FeeName = t; break;
            }
            continue;
        }
        QVariant v;
        switch (col) {
        // This `continue` belongs to the for loop, not the switch: an unknown column is left
        // before SetValue and keeps its content in the row.
        case Col::None: continue;
        case Col::ID: v = ID; break;
        case Col::BillCode: v = OrderValues::TextColumn(BillCode); break;
        case Col::RelBillCode: v = OrderValues::TextColumn(RelBillCode); break;
        case Col::RelBillDate: v = OrderValues::TextColumn(RelBillDate); break;
        case Col::RelTotalPrice: v = RelTotalPrice; break;
        case Col::RelOrderType: v = RelOrderType; break;
        case Col::YSFMoney: v = YSFMoney; break;
        case Col::WSFMoney: v = WSFMoney; break;
        case Col::YTMoney: v = YTMoney; break;
        case Col::BCSFMoney: v = BCSFMoney; break;
        case Col::BCJHMoney: v = BCJHMoney; break;
        case Col::Remark: v = OrderValues::TextColumn(Remark); break;
        case Col::Memos: v = OrderValues::TextColumn(Memos); break;
        case Col::FeeType: v = OrderValues::TextColumn(FeeType); break;
        case Col::FeeName: v = OrderValues::TextColumn(FeeName); break;
        }
        // The row set checks types only when it is updated; the refusal belongs to the column.
        bool ok = true;
        // Tests the value against the field's type ahead of SetValue, so a mismatch is raised at
        // the column that caused it and not later for the whole row.
        SqlTypes::ForColumn(rs.FieldType(i), v, &ok);
        // Either throw leaves the loop midway: the fields before i already hold new values in the
        // row, so a caller that catches the error must not commit it as complete.
        if (!ok)
            throw VbError(13, mdlFile::ErrorDescription(13));
        if (!rs.SetValue(i, v))
            throw DbError(3021, mdlFile::ErrorDescription(3021));
    }
}
