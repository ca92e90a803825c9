/*
 * Maps bill types to button captions and period units to interval codes by fixed tables, and
 * writes a record out as text by walking the column layout of a grid kind. The two mappings keep
 * no state; GetTextFromRs uses the shared layout cache of mdlGridEx and may fill a layout there.
 * It logs its errors and returns "", so a caller cannot tell a failure from an empty record.
 */
#include "bills/engine/order_header_fields.h"

#include "core/error_log.h"
#include "grid/grid_layouts.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <exception>

namespace mdlJxc {

// The return value and `caption` are set independently: 4, 5 and 7 set a text but return false,
// while 51 returns true and leaves the text alone. Whether to show the button follows from the
// return value, not from a changed caption.
bool GetRelOrderCaption(int orderType, QString &caption)
{
    switch (orderType) {
    case 1: caption = QStringLiteral("引用相关订单"); return true;
    case 2:
    case 48: caption = QStringLiteral("引用销售报价单"); return true;
    case 4:
    case 5: caption = QStringLiteral("引用物资需求单"); return false;
    case 7: caption = QStringLiteral("引用以往物资需求单"); return false;
    case 31: caption = QStringLiteral("引用采购订单"); return true;
    case 33:
    case 71:
    case 101: caption = QStringLiteral("引用采购收货单"); return true;
    case 41: caption = QStringLiteral("引用销售订单"); return true;
    case 42:
    case 81: caption = QStringLiteral("引用销售出库单"); return true;
    case 45: caption = QStringLiteral("引用代销单"); return true;
    case 51: return true;
    default: return false;
    }
}

QString GetTextFromRs(int gridType, const Recordset &rs, int flag)
{
    if (gridType == 0)
        return {};
    try {
        auto &cache = mdlGridEx::gcolGridDisp();
        const auto it = cache.constFind(mdlGridEx::GridDispKey(gridType));
        if (it == cache.constEnd() || !it.value())
            throw VbError(91, QStringLiteral("grid kind %1 has no layout").arg(gridType));
        clsGridDisp &layout = *it.value();
        // A cached layout may still have no columns; they are created here, before the loop below
        // relies on Count().
        if (layout.Count() == 0)
            layout.CreatePage(gridType);
        if (rs.RecordCount() == 0 || rs.IsEOF() || rs.IsBOF())
            return {};

        QString text;
        // Positions start at 1 and the last is skipped: with Count() 5 the loop visits 1 to 4, and
        // a layout of one column gives "".
        for (int pos = 1; pos < layout.Count(); ++pos) {
            const clsGridCol &col = layout.Item(pos);
            if (col.Hidden && flag != 1)
                continue;
            if (col.Key.toLower() == QLatin1String("groupname") || col.Key == QLatin1String("Age"))
                continue;
            if (!rs.HasField(col.Key))
                continue; // the row set lacks the column: it is left out
            const QVariant value = rs.Field(col.Key);
            // Stays empty for a Null, whose line is still written with nothing after the colon.
            QString shown;
            if (!value.isNull()) {
                if (col.DataType == 7) {
                    const QDateTime moment = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
                                                                                     : vb::CDate(value.toString());
                    // Drops the time of day; a value that gives no valid date is shown as it is
                    // stored.
                    shown = moment.isValid() ? vb::DateText(moment.date()) : value.toString();
                } else {
                    shown = value.toString();
                }
            }
            text += col.Caption + QStringLiteral(": ") + shown + QStringLiteral("\r\n");
        }
        return text;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QString(), QStringLiteral("GetTextFromRs"), QString(), e.Number, e.Text);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(QString(), QStringLiteral("GetTextFromRs"), QString(), 0, QString::fromLocal8Bit(e.what()));
    }
    return {};
}

// Units match exactly, without trimming. As in VB's date functions, "m" means months, not minutes.
QString GetDatePartFormat(const QString &unitName)
{
    if (unitName == QStringLiteral("年"))
        return QStringLiteral("yyyy");
    if (unitName == QStringLiteral("月"))
        return QStringLiteral("m");
    if (unitName == QStringLiteral("日"))
        return QStringLiteral("d");
    if (unitName == QStringLiteral("小时"))
        return QStringLiteral("h");
    return {};
}

} // namespace mdlJxc
