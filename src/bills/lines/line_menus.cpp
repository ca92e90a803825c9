/*
 * Maps a right click to a menu in two steps: a kind number is worked out from the window's command
 * and grid kind, then PopupMenuItems turns that kind into a list of entries. The list is plain
 * data built anew on each call, so a caller may alter its copy. Only LineGridBaseKind touches the
 * database; the other functions depend on their arguments alone.
 */
#include "bills/lines/line_menus.h"

#include "bills/model/cls_mtl.h"
#include "platform/db/dbtool.h"

namespace mdlLineEdit {

namespace {

// Entries start out enabled; kind 6 is where one may be switched off afterwards.
PopupItem item(const char16_t *caption, int id, bool group = false)
{
    return {QString::fromUtf16(caption), id, group, true};
}

// The shared opening of kinds 0 and 9; a change here shows in both menus.
QList<PopupItem> goodsTop()
{
    return {item(u"增加", 1060), item(u"删除", 1062), item(u"批量修改", 1061), item(u"查找", 1262, true),
            item(u"显示隐藏列", 1261)};
}

} // namespace

int LineMenuKind(int msgID, int childGridType)
{
    // The command outranks the grid kind: msgID 1162 with childGridType 28 gives 7, not 9.
    if (msgID == 1162 || msgID == 1163 || msgID == 1167 || msgID == 1168)
        return 7;
    switch (childGridType) {
    case 7: case 8: case 157: case 158: return 1;
    case 10: case 11: case 170: case 193: return 2;
    case 28: return 9;
    case 2105: case 2205: return 6;
    case 2107: case 2207: return 5;
    case 2113: return 7;
    default: return 0;
    }
}

int LineGridBaseKind(DbTool &sys, int childGridType)
{
    if (childGridType == 0)
        return 0;
    // toInt makes 0 of a null or non-numeric result, and 0 falls back to the layout's own number.
    const int base =
        sys.Scalar(QStringLiteral("SELECT BaseGridType FROM GridList WHERE GridType = ?"), {childGridType}).toInt();
    return base != 0 ? base : childGridType;
}

int DetailMenuKind(int detailGridType)
{
    return detailGridType == 90 ? 8 : 10;
}

QList<PopupItem> PopupMenuItems(int kind, int propType, int orderType, int softFlag, const clsMtl *current,
                                bool hasCurrentRow)
{
    QList<PopupItem> items;
    switch (kind) {
    case 0:
        items = goodsTop();
        if (propType == 1) {
            if (softFlag == 0)
                items << item(u"展开物料清单(BOM)", 14);
            items << item(u"上移", 31, true) << item(u"下移", 32);
        }
        items << item(u"按照编码重新排序", 38);
        if (orderType == 31)
            items << item(u"自动生成唯一码", 15);
        break;
    case 1:
    case 2:
        items = {item(u"增加", 11), item(u"删除", 12), item(u"查找", 13, true), item(u"显示隐藏列", 1261)};
        break;
    case 3:
        items = {item(u"显示隐藏列", 10)};
        break;
    case 5:
        items = {item(u"打折", 20)};
        break;
    case 6: {
        if (!hasCurrentRow)
            return {};
        items = {item(u"增加消费", 1060), item(u"消费退单", 11), item(u"消费赠单", 4), item(u"删除消费", 1062),
                 item(u"停止计时", 1057, true), item(u"上移", 31, true), item(u"下移", 32)};
        // Conditional entries go to the end, because the timing entry is addressed by its position
        // further down.
        if (current && current->MtlType == 2)
            items << item(u"修改数量", 1202);
        items << item(u"显示隐藏列", 1261);
        if (current) {
            // Position 4 is the entry with id 1057; anything inserted before it would redirect the
            // changes below. The reference is taken after the last append, since appending may
            // move the list's storage and leave it dangling.
            PopupItem &timing = items[4];
            // For these three types the entry stays usable, and StopJS 1 changes its caption only:
            // the id remains 1057, so the handler receives the same command for stopping and
            // restarting. Other types get it disabled.
            if (current->MtlType == 1 || current->MtlType == 6 || current->MtlType == 2) {
                if (current->StopJS == 1)
                    timing.caption = QStringLiteral("重新计时");
            } else {
                timing.enabled = false;
            }
        }
        break;
    }
    case 7:
        items = {item(u"显示隐藏列", 1261)};
        break;
    case 8:
        items = {item(u"删除", 1126), item(u"显示隐藏列", 1127)};
        break;
    case 9:
        items = goodsTop();
        if (propType == 1) {
            if (orderType == 56)
                items << item(u"自动盘点", 33, true) << item(u"计算当前库存", 34);
            items << item(u"上移", 31, true) << item(u"下移", 32);
        }
        break;
    case 10:
        items = {item(u"修改", 1125), item(u"显示隐藏列", 1127)};
        break;
    // A kind without a case, such as 4, yields an empty list.
    default:
        break;
    }
    return items;
}

} // namespace mdlLineEdit
