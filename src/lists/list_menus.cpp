/*
 * Builds the right-click menus as plain data in two passes. allItems first picks the entries of a
 * menu kind, joining mainBlock and mainTail for the main grid, and uses the list's kind, edition,
 * table and tree state to decide which exist. PopupItems then runs ItemEnabled over the result and
 * sets the Enabled flags. An entry is thus absent because of what the list is, and greyed because
 * of the state its window is in.
 */
#include "lists/list_menus.h"

#include <algorithm>
#include <array>

namespace mdlList {

namespace {

using Items = std::vector<MenuItem>;

MenuItem item(const char *caption, int id, bool group = false)
{
    // Enabled is not settled here: PopupItems computes it for each item and sub-entry, so a menu
    // has to pass through there before it is shown.
    return MenuItem{QString::fromUtf8(caption), id, group, {}};
}

MenuItem checkData(bool all)
{
    MenuItem m = item("检查数据", 1139);
    m.Sub = {item("编码相同", 1152), item("名称相同", 1146)};
    // The asset block uses the short form with two comparisons, by code and by name; the block of
    // SoftID 3 asks for all five.
    if (all) {
        m.Sub.push_back(item("手机相同", 1147));
        m.Sub.push_back(item("邮件相同", 1148));
        m.Sub.push_back(item("公司相同", 1153));
    }
    return m;
}

Items mainBlock(const MenuState &s)
{
    switch (s.SoftID) {
    // SoftID 0 has no block of its own, yet its main-grid menu is not empty, as mainTail still
    // adds its entries.
    case 0: return {};
    case 2:
    case 2082:
        return {item("增加", 1134),         item("复制增加", 1135),         item("删除", 1137, true),
                item("删除名称为空的记录", 1138), item("自定义排列顺序", 1155), item("提醒显示", 1156),
                item("重新编码", 1159),      item("发送Email", 1149),       item("显示隐藏列", 1142, true),
                item("显示隐藏属性", 1158)};
    case 3:
        return {item("会员卡挂失", 20031),  item("取消挂失", 20032),          item("会员卡换卡", 20033),
                item("增加", 1134, true),    item("复制增加", 1135),           item("删除", 1137),
                item("自定义排列顺序", 1155), checkData(true),                 item("提醒显示", 1156),
                item("重新编码", 1159, true), item("给选定用户发送Email", 1149, true),
                item("显示隐藏列", 1142, true), item("显示隐藏属性", 1158)};
    case 4:
    case 82: {
        Items m{item("增加", 1134), item("复制增加", 1135)};
        // Any non-zero ShowTree brings the entry for a child, placed among the other adding
        // commands.
        if (s.ShowTree != 0)
            m.push_back(item("增加子合同", 12));
        for (MenuItem i : {item("删除", 1137, true), item("删除名称为空的记录", 1138), item("自定义排列顺序", 1155),
                           item("显示隐藏列", 1142, true), item("显示隐藏属性", 1158), item("发送通知信息", 1901, true)})
            m.push_back(i);
        return m;
    }
    case 5:
    case 6:
    case 35:
    case 36:
    case 38:
    case 89:
    case 95: {
        Items m{item("新增资产", 1134),   item("复制增加", 1135),       item("删除", 1137),
                item("自定义排列顺序", 1155), checkData(false),           item("资产清理", 1151),
                item("重新编码", 1159),    item("显示隐藏列", 1142, true), item("显示隐藏属性", 1158),
                item("查看折旧信息", 1154), item("资产拆分", 1855),        item("自动报废", 1467, true)};
        // The edition decides here, not the SoftID, so SoftID 89 under edition 95 goes without
        // this entry.
        if (s.Edition == 89)
            m.push_back(item("自动计算日租金", 1468, true));
        return m;
    }
    default: {
        Items m{item("增加", 1134), item("复制增加", 1135)};
        if (s.ShowTree != 0)
            m.push_back(item("增加子节点", 12));
        for (MenuItem i : {item("删除", 1137, true), item("删除名称为空的记录", 1138), item("自定义排列顺序", 1155),
                           item("提醒显示", 1156), item("重新编码", 1159), item("发送Email", 1149),
                           item("显示隐藏列", 1142, true), item("显示隐藏属性", 1158)})
            m.push_back(i);
        return m;
    }
    }
}

Items mainTail(const MenuState &s)
{
    Items m;
    if (s.Edition != 38)
        m.push_back(item("生成拼音码", 1092));
    for (MenuItem i : {item("导出选定字段", 2), item("按照当前排序生产新序号", 3), item("查找编码相同", 9, true),
                       item("查找条形码相同", 11), item("查找名称相同", 10)})
        m.push_back(i);
    // Lowered because the names compared below are in lower case, so "RS_Employee" matches too.
    const QString table = s.TableName.toLower();
    if (table == QLatin1String("rs_employee") || table == QLatin1String("ht_zwb"))
        m.push_back(item("自动计算", 1515, true));
    m.push_back(item("批量修改", -2, true));
    if (s.HasFilePath)
        m.push_back(item("查看附件", 13, true));
    // The tests form a chain, so at most one of these entries is added; kind 5101 outside edition
    // 95 gets none.
    if (s.GridType == 5101 && s.Edition == 95)
        m.push_back(item("自动生成附属设备", 1829, true));
    else if (s.GridType == 5121 && s.ShowTree == 1)
        m.push_back(item("增加子节点", 12));
    else if (s.GridType == 5301)
        m.push_back(item("自动生成资产明细", 1829, true));
    return m;
}

Items allItems(int kind, const MenuState &s)
{
    switch (kind) {
    case 0:
        return {item("增加分组", 1035),     item("增加子分组", 1036), item("删除分组", 1037), item("重命名分组", 1038),
                item("分组上移", 1041, true), item("分组下移", 1042),   item("查看权限设置", 1034, true)};
    case 11: return {item("选择该分组", 15)};
    case 1: {
        Items m = mainBlock(s);
        const Items tail = mainTail(s);
        m.insert(m.end(), tail.begin(), tail.end());
        return m;
    }
    case 5: return {item("选择插入", 1145), item("显示隐藏列", 1142)};
    case 2: {
        Items m{item("增加", 1124),          item("删除", 1126),           item("查看", 1131),
                item("导出", 1129, true),     item("显示隐藏列", 1127, true), item("设置自定义排列顺序", 20, true)};
        if (s.PropGridType == 6005)
            m.push_back(item("拷贝属性到选定主表内容", 14));
        else if (s.PropGridType == 6021 || s.PropGridType == 6025)
            m.push_back(item("执行此计划", 1044, true));
        return m;
    }
    case 10:
        return {item("增加", 1124), item("删除", 1126), item("查看", 1131), item("导出", 1129, true),
                item("显示隐藏列", 7, true)};
    case 9: return {item("显示隐藏列", -3)};
    case 7: return {item("重命名文件", 1125)};
    case 6: return {item("属性页显示设置", 1150)};
    case 8: return {item("导航显示设置", 1123)};
    default: return {};
    }
}

} // namespace

bool ItemEnabled(int id, const MenuState &s)
{
    // Tested before the modes, so this entry is greyed in an ordinary list too when the property
    // pane is off.
    if (id == 1158 && !s.ShowProp)
        return false;
    if (s.BrowState == 1 || s.AuthState == 1) {
        // Moving a group up stays with moving it down.
        static constexpr std::array kept{1034, 1035, 1036, 1037, 1038, 1040, 1041, 1042, 1127, 1142, 1155};
        // All ids of the group menu (kind 0) are in the kept list, so it stays fully usable in
        // these modes, while the main grid's own blocks keep just 1142 and 1155.
        return std::find(kept.begin(), kept.end(), id) != kept.end();
    }
    return true;
}

std::vector<MenuItem> PopupItems(int kind, const MenuState &state)
{
    Items out;
    // The loop changes the temporary vector that allItems returned, so no menu is shared between
    // calls.
    for (MenuItem &i : allItems(kind, state)) {
        // The sub-menu's own id is never run; it can be opened while one of its entries runs.
        if (!i.Sub.empty()) {
            // One enabled entry is enough to enable the parent. For 1139 in browse mode neither
            // 1152 nor 1146 is a kept id, so the parent is greyed with them.
            bool any = false;
            for (MenuItem &s : i.Sub) {
                s.Enabled = ItemEnabled(s.ID, state);
                any = any || s.Enabled;
            }
            i.Enabled = any;
        } else {
            i.Enabled = ItemEnabled(i.ID, state);
        }
        out.push_back(i);
    }
    return out;
}

} // namespace mdlList
