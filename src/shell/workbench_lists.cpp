/*
 * Fills the icon and report lists of the workbench pages from constant tables or the system
 * database, and writes icon places back. LoadListViewPos reads a page's rows, sorts them into
 * reading order and keeps each stored place as item data, which RestoreListViewPos uses to move
 * the items. SaveListViewPos replaces those rows with the list as it stands. Both take the table
 * name from the list's Tag and check it against two known names before it enters the SQL. Without
 * gDbSys nothing is read or written.
 */
#include "shell/workbench_lists.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "shell/function_icons.h"
#include "shell/icon_list.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Item data: the place an icon was loaded with, in pixels.
constexpr int kStoredPos = Qt::UserRole + 1;

// The item key is made from the id with a K after it: 1221 gives 1221K.
struct BuiltIn
{
    int id;
    const char16_t *caption;
    int picture; // place in the function pictures
};

// The span points into one of the constant arrays below, which last for the whole run, so nothing
// is copied or freed.
struct BuiltInPage
{
    int page;
    std::span<const BuiltIn> items;
};

// Items are added in array order, whatever their picture numbers are. Pictures may repeat within a
// page, as 1088 and 1089 on page 2 both use 6.
constexpr BuiltIn kNav1[]{{1221, u"采购订单", 1}, {1381, u"采购收货", 2}, {1079, u"估计入库", 3},
                          {1080, u"采购退货", 4}, {1081, u"现款采购", 5}, {1082, u"采购付款", 6}};
constexpr BuiltIn kNav2[]{{1083, u"销售订单", 1}, {1084, u"销售开单", 2}, {1085, u"销售收款", 3},
                          {1086, u"销售退货", 4}, {1087, u"委托代销", 5}, {1088, u"代销结算", 6},
                          {1089, u"现款销售", 6}};
constexpr BuiltIn kNav3[]{{1090, u"领料", 1},     {1047, u"退料", 2},       {1091, u"生产入库", 3},
                          {1049, u"存货调价", 4}, {1092, u"组装拆卸", 5},   {1051, u"库存变更单", 6},
                          {1382, u"库存盘点", 6}, {1094, u"库存调拨", 6}};
constexpr BuiltIn kNav4[]{{1210, u"期末结账", 4}, {1241, u"凭证查找", 6}, {1220, u"结转损益", 5},
                          {1205, u"凭证登帐", 3}, {1204, u"凭证审核", 2}, {1203, u"凭证录入", 1}};
constexpr BuiltIn kNav5[]{{1063, u"费用开支", 1}, {1076, u"业务查找", 4}, {1095, u"其他收入", 3},
                          {1064, u"银行存取款", 2}};
constexpr BuiltIn kNav7[]{{1310, u"调动管理", 1}, {1315, u"考评管理", 1}, {1313, u"职称管理", 1},
                          {1311, u"培训管理", 1}, {1314, u"奖惩管理", 1}, {1312, u"人事档案", 1}};
constexpr BuiltIn kNav8[]{{1303, u"帐套设置", 1}, {1308, u"月度处理", 4}, {1306, u"计件工资", 4},
                          {1307, u"计时工资", 4}, {1309, u"统计报表", 3}, {1305, u"工资表", 3},
                          {1304, u"帐套人员设置", 2}};
// A caption belongs to the page's entry and not to the id: 1244 reads 人事资料 here but 员工资料 on page
// 108.
constexpr BuiltIn kNav15[]{{1244, u"人事资料", 3}, {1294, u"公司信息", 1}, {1246, u"类别维护", 5}};
// Each of these entries also stands on page 1 or page 3. That causes no clash, because the list is
// cleared before a page is filled.
constexpr BuiltIn kNav16[]{{1381, u"采购收货", 2}, {1080, u"采购退货", 4}, {1090, u"领料", 1},
                           {1382, u"库存盘点", 6}, {1094, u"库存调拨", 6}};
constexpr BuiltIn kNav107[]{{1237, u"采购分析", 1}, {1240, u"往来分析", 4}, {1239, u"仓库分析", 3},
                            {1238, u"销售分析", 2}};
constexpr BuiltIn kNav108[]{{1242, u"客户资料", 1}, {1294, u"公司信息", 1}, {1246, u"类别维护", 5},
                            {1245, u"商品资料", 4}, {1244, u"员工资料", 3}, {1243, u"供应商", 2}};
constexpr BuiltIn kNav109[]{{1266, u"系统选项", 5}, {1293, u"系统日志", 6}, {1249, u"操作员管理", 8},
                            {1292, u"口令设置", 2}, {1248, u"数据恢复", 7}, {1247, u"数据备份", 6}};

// A page number missing here, such as 6, gets an empty list.
constexpr BuiltInPage kNavPages[]{{1, kNav1},   {2, kNav2},   {3, kNav3},     {4, kNav4},
                                  {5, kNav5},   {7, kNav7},   {8, kNav8},     {15, kNav15},
                                  {16, kNav16}, {107, kNav107}, {108, kNav108}, {109, kNav109}};

// Differs from page 2 only in its first entry, 1243 here and 1242 there.
constexpr BuiltIn kRel1[]{{1243, u"供应商", 2}, {1294, u"公司信息", 1}, {1297, u"收付款方式", 5},
                          {1245, u"商品资料", 4}, {1244, u"员工资料", 3}};
constexpr BuiltIn kRel2[]{{1242, u"客户资料", 1}, {1294, u"公司信息", 1}, {1297, u"收付款方式", 5},
                          {1245, u"商品资料", 4}, {1244, u"员工资料", 3}};
constexpr BuiltIn kRel3[]{{1296, u"仓库变动类型", 2}, {1294, u"公司信息", 1}, {1246, u"类别维护", 5},
                          {1245, u"货品类别", 4}, {1295, u"资料仓库", 1}};
constexpr BuiltIn kRel5[]{{1298, u"收支类别", 5}, {1294, u"公司信息", 1}, {1297, u"收付款方式", 5},
                          {1067, u"现金银行", 5}};
constexpr BuiltIn kRel8[]{{1317, u"加班工种设置", 1}, {1318, u"产品工序设置", 1}, {1355, u"银行代发设置", 1},
                          {1319, u"个税设置", 1}};
constexpr BuiltIn kRel15[]{{1298, u"收支类别", 5}, {1357, u"地区设置", 5}, {1297, u"收付款方式", 5},
                           {1067, u"现金银行", 5}};
constexpr BuiltIn kRel16[]{{1243, u"供应商", 2}, {1246, u"类别维护", 5}, {1245, u"商品资料", 4}};
constexpr BuiltIn kRel107[]{{1245, u"商品资料", 4}, {1357, u"地区设置", 5}, {1294, u"公司信息", 1},
                            {1246, u"类别维护", 5}};
// The first four entries repeat those of page 15, so a change to one of them has to be made in
// both places.
constexpr BuiltIn kRel108[]{{1298, u"收支类别", 5}, {1357, u"地区设置", 5}, {1297, u"收付款方式", 5},
                            {1067, u"现金银行", 5}, {1296, u"仓库变动类型", 2}};
constexpr BuiltIn kRel109[]{{1244, u"员工资料", 3}, {1357, u"地区设置", 5}, {1294, u"公司信息", 1}};

// Pages 4 and 7 have navigation items but no entry here, so their related-function list comes out
// empty.
constexpr BuiltInPage kRelPages[]{{1, kRel1},   {2, kRel2},   {3, kRel3},     {5, kRel5},
                                  {8, kRel8},   {15, kRel15}, {16, kRel16},   {107, kRel107},
                                  {108, kRel108}, {109, kRel109}};

// Serves both built-in lists, which differ only in the table passed. The list is cleared before
// the search, so an unknown page leaves it empty. The search does not stop at the first match: two
// entries for one page would both be added.
void loadBuiltIn(IconList *lst, int page, std::span<const BuiltInPage> pages)
{
    if (!lst)
        return;
    lst->clear();
    for (const BuiltInPage &entry : pages) {
        if (entry.page != page)
            continue;
        for (const BuiltIn &item : entry.items)
            lst->AddItem(QString::number(item.id) + QLatin1Char('K'), QString::fromUtf16(item.caption),
                         FunctionIcons::Shared().IconAt(item.picture));
    }
}

// The icon tables a list may name as its Tag; table names never come from elsewhere.
bool isIconTable(const QString &table)
{
    return table == QLatin1String("ListViewPos") || table == QLatin1String("ListRelViewPos");
}

} // namespace

namespace mdlSystem {

int ReportGroup(int lngPage)
{
    // These pages are mapped one by one because they lie above 155, where the subtractions below
    // do not apply.
    switch (lngPage) {
    case 161:
    case 181:
        return 1;
    case 162:
        return 2;
    case 182:
        return 11;
    case 171:
    case 172:
        return 20;
    default:
        break;
    }
    int group = lngPage;
    // At most one subtraction takes effect, since each leaves 10 or less. 155 gives 5 and 145
    // gives 5. 150 is not above 150, so it loses 140 and gives 10; 140 loses 130 and also gives
    // 10. 130 stays 130, and 156 is left as it is.
    if (group < 156) {
        if (group > 150)
            group -= 150;
        if (group > 140)
            group -= 140;
        if (group > 130)
            group -= 130;
    }
    return group;
}

void SaveListViewPos(IconList *lst, int lngPage)
{
    if (!lst || !gDbSys || !isIconTable(lst->Tag()))
        return;
    // A table name cannot be bound as a parameter like the page number, so it becomes part of the
    // SQL text and has to pass the check above first.
    const SqlName table = SqlName::Checked(lst->Tag());
    // The page's rows are replaced whole or not at all: a failed write keeps the places stored
    // before, never a page with half its icons.
    mdlJxc::RunFailure failure;
    const bool saved = mdlJxc::RunInTransaction(
        *gDbSys,
        [&](DbTool &db) {
            // The old rows go first, because the list may have lost or reordered items since the
            // last save; otherwise stale rows would remain beside the new ones. A failed write
            // throws, which leaves the callback at once and makes the whole run count as failed.
            if (!db.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE CurPage = ?"), {table}), {lngPage}))
                mdlJxc::ThrowDbFailure(db);
            // Left is quoted because it is a keyword in SQL.
            const QString insert =
                SqlName::Fill(QStringLiteral("INSERT INTO %1 (CurPage, No, Key, Name, \"Left\", Top) VALUES (?, ?, ?, ?, ?, ?)"), {table});
            for (int n = 0; n < lst->count(); ++n) {
                const QListWidgetItem *item = lst->item(n);
                const QPoint pos = lst->ItemPos(item);
                // No counts from 1, so the item at index 0 is stored as 1. Places go out in twips,
                // and LoadListViewPos turns them back into pixels.
                if (!db.Execute(insert, {lngPage, n + 1, IconList::Key(item), item->text(), vb::PixelsToTwipsX(pos.x()),
                                         vb::PixelsToTwipsY(pos.y())}))
                    mdlJxc::ThrowDbFailure(db);
            }
        },
        &failure);
    // The caller is not told of a failure; the log entry is the only trace, and a failure marked
    // Quiet leaves none there.
    if (!saved && !failure.Quiet)
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("SaveListViewPos"), lst->Tag(), failure.Number, failure.Text);
}

void LoadListViewPos(IconList *lst, int lngPage)
{
    if (!lst)
        return;
    lst->clear();
    // With no database or another Tag the list stays empty, but the form settings at the end are
    // still applied.
    if (gDbSys && isIconTable(lst->Tag())) {
        struct Row
        {
            QString key, name;
            QPoint pos;
        };
        // The rows are collected before anything is added, because their order depends on the grid
        // height of this list, which the query does not know.
        std::vector<Row> rows;
        if (const auto rs = gDbSys->OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE CurPage = ?"), {SqlName::Checked(lst->Tag())}),
                                                  {lngPage})) {
            for (; !rs->IsEOF(); rs->MoveNext())
                rows.push_back({rs->Text(QStringLiteral("Key")), rs->Text(QStringLiteral("Name")),
                                QPoint(vb::TwipsToPixelsX(rs->Number(QStringLiteral("Left"))),
                                       vb::TwipsToPixelsY(rs->Number(QStringLiteral("Top"))))});
        }
        // Icons that stand still flow in list order, so the list follows the stored places: rows of
        // the grid top to bottom, each left to right.
        const int rowHeight = qMax(1, lst->gridSize().height());
        // The row height is at least 1, since a list without a grid size reports a height of -1
        // and the comparison divides by it. The stable sort keeps rows with the same grid row and
        // x in the order the query gave them.
        std::stable_sort(rows.begin(), rows.end(), [rowHeight](const Row &a, const Row &b) {
            // Adding half a height rounds to the nearest grid row, so icons slightly out of line
            // still count as one row. With a height of 80, y 35 falls in row 0 and y 45 in row 1.
            // Comparing row numbers also keeps the order consistent, which a plain tolerance
            // between two y values would not.
            const int rowA = (a.pos.y() + rowHeight / 2) / rowHeight;
            const int rowB = (b.pos.y() + rowHeight / 2) / rowHeight;
            return rowA != rowB ? rowA < rowB : a.pos.x() < b.pos.x();
        });
        for (const Row &row : rows) {
            // A command without a picture of its own still shows, with its page's picture.
            const QIcon icon = FunctionIcons::Shared().PageIcon(row.key, lngPage);
            // AddItem can return null, and that row is then skipped. The place is kept apart from
            // the item's position, so dragging the icon later does not change what
            // RestoreListViewPos goes back to.
            if (QListWidgetItem *item = lst->AddItem(row.key, row.name, icon))
                item->setData(kStoredPos, row.pos);
        }
        // For a static list this returns at once, and the sorted order alone decides where the
        // icons stand.
        RestoreListViewPos(lst);
    }
    mdlReg::ApplyFormLan(lst, QStringLiteral("lstView") + QString::number(lngPage),
                         QStringLiteral("列表设置") + QString::number(lngPage));
}

void RestoreListViewPos(IconList *lst)
{
    if (!lst || lst->movement() == QListView::Static)
        return;
    for (int n = 0; n < lst->count(); ++n) {
        const QListWidgetItem *item = lst->item(n);
        const QVariant pos = item->data(kStoredPos);
        // Items without a stored place, such as the built-in ones, stay where they are.
        if (pos.isValid())
            lst->SetItemPos(item, pos.toPoint());
    }
}

void LoadRptList(QListWidget *lst, int lngPage)
{
    if (!lst)
        return;
    lst->clear();
    if (gDbSys) {
        QString sql = QStringLiteral("SELECT * FROM AnlyList WHERE ParentID = ?");
        if (glngShowHideRpt != 1)
            sql += QStringLiteral(" AND IsHide <> 1");
        sql += QStringLiteral(" ORDER BY OrderNo");
        // The query uses the report group and not the page itself: page 162 reads the rows with
        // ParentID 2.
        if (const auto rs = gDbSys->OpenRecordset(sql, {ReportGroup(lngPage)})) {
            const QIcon picture = lst->style()->standardIcon(QStyle::SP_FileDialogDetailedView);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const int id = int(vb::CLng(rs->Number(QStringLiteral("ID"))));
                // Passing the list as parent appends the item to it and makes the list its owner.
                auto *item = new QListWidgetItem(picture, rs->Text(QStringLiteral("Name")), lst);
                item->setData(Qt::UserRole, QString::number(id) + QLatin1Char('K'));
                // In this list the role holds the report ID; the icon lists use the same role
                // number for the stored place, so code that reads it must know which list it has.
                item->setData(Qt::UserRole + 1, id);
            }
        }
    }
    // The names carry the page and not the report group, so pages 161 and 181 show the same
    // reports but have separate settings.
    mdlReg::ApplyFormLan(lst, QStringLiteral("lstRpt") + QString::number(lngPage),
                         QStringLiteral("报表设置") + QString::number(lngPage));
}

void LoadNavList(IconList *lst, int lngPage)
{
    loadBuiltIn(lst, lngPage, kNavPages);
}

void LoadRelFuncList(IconList *lst, int lngPage)
{
    loadBuiltIn(lst, lngPage, kRelPages);
}

QString HelpFilePath()
{
    return QDir(App::Path()).filePath(QStringLiteral("使用手册.html"));
}

void ShowHelpFile(QWidget *)
{
    // The native separators are for the messages only; the check and the opening use the path as
    // HelpFilePath gives it.
    const QString file = QDir::toNativeSeparators(HelpFilePath());
    if (!QFileInfo::exists(HelpFilePath())) {
        ui::MsgBox(QStringLiteral("没有找到使用手册[") + file + QStringLiteral("]，请重新安装程序。"), ui::vbInformation,
                   gstrAppTitle);
        return;
    }
    // The manual opens in the desktop's viewer for web pages; without one the user learns where it is.
    if (!ui::ShellOpen(HelpFilePath()))
        ui::MsgBox(QStringLiteral("没有找到可以打开使用手册的程序。\r使用手册在：") + file
                       + QStringLiteral("\r请用浏览器打开它。"),
                   ui::vbInformation, gstrAppTitle);
}

} // namespace mdlSystem
