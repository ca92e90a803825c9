/*
 * Keeps four replaceable functions and runs each one that is set, or a built-in default while it
 * is empty. The setters and the query functions reach the same stored function through a small
 * accessor, so a function set once serves every bill window from then on. Only the reference test
 * has a default with real work: it searches the order lines and then the stock lines for other
 * bills that name this one.
 */
#include "bills/window/order_window_hooks.h"

#include "bills/engine/order_tables.h"
#include "bills/model/cls_order.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

namespace OrderWindowHooks {

namespace {

// Returns a reference so that setter and query share one object. It is created on the first call,
// so a setter may run during static initialisation without depending on the order of source files.
OperMenuItemsFn &operItems()
{
    static OperMenuItemsFn fn;
    return fn;
}
BuildFollowUpFn &followUp()
{
    static BuildFollowUpFn fn;
    return fn;
}
IsHasYYFn &hasYY()
{
    static IsHasYYFn fn;
    return fn;
}
SaveOtherLinesFn &otherLines()
{
    static SaveOtherLinesFn fn;
    return fn;
}

// The caption of a bill type's first kind, or its number when it has none.
QString captionOfType(int orderType)
{
    if (gDbSys) {
        // Several kinds can share one type; the lowest ID supplies the caption. With none found,
        // type 31 is shown as "31".
        const QString caption =
            gDbSys->Scalar(QStringLiteral("SELECT Caption FROM OrderList WHERE OrderType = ? ORDER BY ID LIMIT 1"), {orderType})
                .toString();
        if (!caption.isEmpty())
            return caption;
    }
    return QString::number(orderType);
}

// Lines of other bills whose source is this bill: the order and the stock line tables.
bool defaultHasYY(const clsOrder &order, QString &text)
{
    text.clear();
    // A bill without a code cannot be named by a line, so no query is made.
    if (!gDbData || order.Code.isEmpty())
        return false;
    struct Source
    {
        const char *lines;
        const char *headers;
    };
    // Searched in this order, and the first pair with a hit ends the search: when order bills
    // refer to the bill, stock bills are not listed.
    const Source sources[] = {{"JXC_OrderCJB", "JXC_Order"}, {"JXC_IOCKCJB", "JXC_IOCK"}};
    for (const Source &s : sources) {
        // DISTINCT names a bill once however many of its lines refer here, and the second code
        // test leaves out the bill's own lines. Only the constant table names are put into the
        // text; the codes are bound.
        const QString sql = QStringLiteral("SELECT DISTINCT h.OrderType, h.Code FROM %1 l JOIN %2 h ON h.Code = l.BillCode "
                                           "WHERE l.RelBillCode = ? AND h.Code <> ? ORDER BY h.Code")
                                .arg(QLatin1String(s.lines), QLatin1String(s.headers));
        auto rs = gDbData->OpenRecordset(sql, {order.Code, order.Code});
        if (!rs || rs->RecordCount() == 0)
            continue;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            // The separator goes before each entry but the first. Codes A1 and A2 of a kind
            // captioned K give "K:A1", a carriage return and "K:A2", followed by the closing
            // advice on its own line.
            if (!text.isEmpty())
                text += QLatin1Char('\r');
            text += captionOfType(int(rs->Number(QStringLiteral("OrderType")))) + QLatin1Char(':')
                    + rs->Text(QStringLiteral("Code"));
        }
        text += QStringLiteral("\r请先删除引用该单据的单据号，然后再试着修改或者删除本单据！");
        return true;
    }
    return false;
}

} // namespace

// Setting an empty function brings the default back, since each query tests for one before
// calling.
void SetOperMenuItems(OperMenuItemsFn fn) { operItems() = std::move(fn); }
void SetBuildFollowUp(BuildFollowUpFn fn) { followUp() = std::move(fn); }
void SetIsHasYY(IsHasYYFn fn) { hasYY() = std::move(fn); }
void SetSaveOtherLines(SaveOtherLinesFn fn) { otherLines() = std::move(fn); }

QList<QPair<QString, QString>> OperMenuItems(int orderType, const clsOrder *order)
{
    if (operItems())
        return operItems()(orderType, order);
    return {{QStringLiteral("exec"), QStringLiteral("执行")},
            {QStringLiteral("unexec"), QStringLiteral("反执行")},
            {QStringLiteral("execf"), QStringLiteral("引用完成")},
            {QStringLiteral("unexecf"), QStringLiteral("反引用")}};
}

bool BuildFollowUp(const QString &key, clsOrder &source, clsOrder &built, QString &message)
{
    message.clear();
    // Without a function the answer is false with an empty message, which stands for an unknown
    // key, and the built bill is left untouched.
    return followUp() ? followUp()(key, source, built, message) : false;
}

bool IsHasYY(const clsOrder &order, QString &text)
{
    return hasYY() ? hasYY()(order, text) : defaultHasYY(order, text);
}

bool SaveOtherLines(clsOrder &order, FlexGrid &grid, QString &why)
{
    // The default must be true, because false would roll the save back.
    return otherLines() ? otherLines()(order, grid, why) : true;
}

} // namespace OrderWindowHooks
