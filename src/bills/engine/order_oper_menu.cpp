/*
 * Answers three questions about a bill's operations menu from two fixed tables: which items a bill
 * type gets, which of them are enabled, and which bill type a key builds. A menu is first filled
 * by InitOrderOperMenu and then adjusted in place by EnableOrderOperMenu; OrderOperTarget works
 * from the key alone and needs no menu.
 */
#include "bills/engine/order_oper_menu.h"

namespace mdlJxc {

namespace {

struct MenuRow
{
    int type;
    const char *key;
    const char *caption;
};

// In menu order per bill type.
const MenuRow kMenu[] = {
    {1, "buildcgrkd", "生成采购收货单"},
    {2, "buildxsckd", "生成销售出库单"},
    {6, "buildcklld", "生成领料出库单"},
    {6, "buildscddtocgdd", "生成采购订单"},
    {31, "buildcgthd", "生成采购退货单"},
    {41, "buildxsthd", "生成销售退货单"},
    {53, "SelYSD", "选择验收单"},
    {4701, "FinishWork", "完工处理"},
    {4701, "UnFinishWork", "反完工处理"},
    {4702, "SelJHD", "选择计划单"},
    {4702, "BuildLLD", "生产领料单"},
    {4702, "BuildTLD", "生成退料单"},
    {4702, "BuildYSD", "生成验收单"},
    {4702, "FinishWork", "完工处理"},
    {4702, "UnFinishWork", "反完工处理"},
    {4702, "CheckBom", "检查加工单"},
    {4703, "SelYSD", "选择验收单"},
    {4704, "SelJGD", "选择加工单"},
    {4704, "CheckBom", "检查验收单"},
};

// Keys here must be lower case, because OrderOperTarget lowers its argument before comparing and a
// capital letter would never match. " BuildCGRKD" is trimmed and lowered to "buildcgrkd" and gives
// 31.
const struct
{
    const char *key;
    int target;
} kTargets[] = {
    {"buildcgrkd", 31}, {"buildxsckd", 41}, {"buildcklld", 51}, {"buildscddtocgdd", 1}, {"buildcgthd", 33},
    {"buildxsthd", 42}, {"buildcgdd", 1},   {"buildxsddtoscdd", 6}, {"buildsczld", 10},
};

} // namespace

OrderOperMenu InitOrderOperMenu(int type)
{
    OrderOperMenu menu;
    for (const MenuRow &row : kMenu)
        if (row.type == type)
            menu.Items.push_back({QString::fromUtf8(row.key), QString::fromUtf8(row.caption), true});
    menu.Visible = !menu.Items.empty();
    return menu;
}

void EnableOrderOperMenu(OrderOperMenu &menu, int type, int flagFinish)
{
    if (type != 4702)
        return;
    // These comparisons respect letter case, so the keys must be spelled as in kMenu. Items not
    // named here, such as SelJHD and CheckBom, keep their state.
    for (OrderOperItem &item : menu.Items) {
        const QString &key = item.Key;
        if (key == u"BuildLLD" || key == u"BuildTLD" || key == u"BuildYSD" || key == u"FinishWork")
            item.Enabled = flagFinish != 1;
        else if (key == u"UnFinishWork")
            item.Enabled = flagFinish == 1;
    }
}

int OrderOperTarget(const QString &key)
{
    const QString lower = key.trimmed().toLower();
    for (const auto &t : kTargets)
        if (lower == QLatin1String(t.key))
            return t.target;
    return 0;
}

} // namespace mdlJxc
