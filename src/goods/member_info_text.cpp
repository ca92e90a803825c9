/*
 * Builds the member line from the header's customer and the row's grade and totals, and copies the
 * grade into the header.
 */
#include "goods/member_info_text.h"

#include "bills/model/cls_order.h"
#include "platform/db/recordset.h"
#include "platform/sys/vb_error.h"

namespace mdlSystem {

QString GetMemInfoText(clsOrder &header, const Recordset &rs)
{
    if (header.OrderType() != 46 && header.OrderType() != 47)
        return {};
    // Checked before the header is written, so a missing column throws with MemGrade still as it
    // was.
    for (const char *column : {"MemGrade", "TotalJE", "TotalJF"}) {
        if (!rs.HasField(QString::fromLatin1(column)))
            throw VbError(3265, QStringLiteral("Item not found in this collection: ") + QString::fromLatin1(column));
    }
    header.MemGrade = rs.Text(QStringLiteral("MemGrade"));
    return QStringLiteral("客户：") + header.Customer + QStringLiteral(" 等级:") + header.MemGrade + QStringLiteral(" 可用金额:") +
           rs.Text(QStringLiteral("TotalJE")) + QStringLiteral(" 可用积分:") + rs.Text(QStringLiteral("TotalJF"));
}

} // namespace mdlSystem
