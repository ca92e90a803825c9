/*
 * Builds the ORDER BY text for a grid kind from its definition rows and fills the drop-down lists
 * of coded columns. The sort list is read from the system database, checked term by term, and kept
 * in the cached layout object when the kind has one, so later calls skip the query. The two halves
 * share no state; the value lists come from a fixed table.
 */
#include "grid/grid_sort.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "grid/grid_layouts.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"

#include <optional>

namespace mdlGridEx {

namespace {

// The whole word must match, in either case: "desc" passes, "Descending" does not.
bool isSortMode(const QString &mode)
{
    return mode.compare(QStringLiteral("Asc"), Qt::CaseInsensitive) == 0
           || mode.compare(QStringLiteral("Desc"), Qt::CaseInsensitive) == 0;
}

// Every accepted term ends in a comma, which GetGridSortSql cuts off. With prefix P, the rows
// Code/Desc and Name/blank give "P.Code Desc,P.Name,".
QString buildSortList(int gridType, const QString &prefix)
{
    if (!gDbSys)
        return {};
    const auto rs = gDbSys->OpenRecordset(
        QStringLiteral("Select * From GridDisp Where GridType=?  And SqlNo >0 Order By SqlNo"), {gridType});
    if (!rs)
        return {};
    QString list;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("Key")).trimmed();
        const QString mode = rs->Text(QStringLiteral("SortMode")).trimmed();
        // Keys and sort modes are definition data that end up in SQL text: only names and the two
        // sort words pass.
        const std::optional<SqlName> column = SqlName::From(key);
        // A blank mode is fine and leaves the direction to SQL's default, ascending. A bad row is
        // logged and skipped, so the remaining sort columns still apply.
        if (!column || (!mode.isEmpty() && !isSortMode(mode))) {
            mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GetGridSortSql"),
                                 QStringLiteral("GridType:=") + QString::number(gridType), 5,
                                 QStringLiteral("排序列无效: ") + key + QLatin1Char(' ') + mode);
            continue;
        }
        list += prefix.isEmpty() ? SqlName::Fill(QStringLiteral("%1"), {*column})
                                 : SqlName::Fill(QStringLiteral("%1.%2"), {SqlName::Checked(prefix), *column});
        if (!mode.isEmpty())
            list += QLatin1Char(' ') + mode;
        list += QLatin1Char(',');
    }
    return list;
}

} // namespace

QString GetGridSortSql(int lGridType, bool flag, const QString &prefix)
{
    QString list;
    const std::shared_ptr<clsGridDisp> disp = gcolGridDisp().value(GridDispKey(lGridType));
    if (disp) {
        // An empty list counts as not built yet, so a kind without sort columns runs the query
        // again on each call.
        if (disp->SearchSqlString().isEmpty())
            disp->SetSearchSqlString(buildSortList(lGridType, prefix));
        list = disp->SearchSqlString();
    } else {
        list = buildSortList(lGridType, prefix);
    }
    QString result;
    if (!list.isEmpty())
        result = QStringLiteral(" Order By ") + list;
    else if (flag)
        result = prefix.isEmpty() ? QStringLiteral(" Order By ID")
                                  : SqlName::Fill(QStringLiteral(" Order By %1.ID"), {SqlName::Checked(prefix)});
    // Works on the finished text: " Order By Code," becomes " Order By Code". The fallbacks on ID
    // end in no comma and pass unchanged.
    if (result.endsWith(QLatin1Char(',')))
        result.chop(1);
    return result;
}

// The table's keys are in lower case because the lookup lowers its argument; a new entry with a
// capital letter would not be found.
QString BuiltInComboList(const QString &key)
{
    static const QHash<QString, QString> lists = {
        {QStringLiteral("sex"), QStringLiteral("男|女")},
        {QStringLiteral("checkflag"), QStringLiteral("#1;已审核|#0;未审核")},
        {QStringLiteral("useflag"), QStringLiteral("可用|不可用")},
        {QStringLiteral("zzstate"), QStringLiteral("#1;离职|#0;在职")},
        {QStringLiteral("ygstyle"), QStringLiteral("#0;临时工|#1;正式员工|#2;离休|#3;退休|")},
        {QStringLiteral("htsftype"), QStringLiteral("#1;收款|#-1;付款")},
        {QStringLiteral("htsftypeex"), QStringLiteral("收款|付款")},
        {QStringLiteral("state"), QStringLiteral("|#0;可供|#1;开单|#2;预订|#3;整理清洁|#4;维修|#5;保留|#6;停用")},
        {QStringLiteral("jhtype"), QStringLiteral("#0;固定时间循环|#1;按运转时间循环|#2;单次计划")},
        {QStringLiteral("jhstate"), QStringLiteral("#0;结束|#1;有效|#2;已过期计划|#3;今日计划|#4;明日计划|#5;30日内计划|"
                                                   "#6;更长时间计划|#7;超过运转小时")},
    };
    return lists.value(key.toLower());
}

void InitGridComboList(FlexGrid &grid, int /*lGridType*/, bool editEntry)
{
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        const QString key = grid.ColKey(c).toLower();
        // This column takes its list as it stands, without the edit entry even when `editEntry` is
        // set.
        if (key == QStringLiteral("mtltype")) {
            grid.SetColComboList(c, QStringLiteral("|#0;一般商品类|#1;人工服务类|#2;房间包房类|#3;菜品类(经营性)|#7;费用杂费类"));
            continue;
        }
        // These three columns are left as they are.
        if (key == QStringLiteral("clcode") || key == QStringLiteral("customer") || key == QStringLiteral("vender"))
            continue;
        // The account set's dictionaries are not loaded by this layer yet: the built-in lists serve.
        QString list = BuiltInComboList(key);
        if (list.isEmpty())
            continue;
        if (!list.startsWith(QLatin1Char('|')))
            list.prepend(QLatin1Char('|'));
        if (list == QStringLiteral("|"))
            list.clear();
        // For "sex" the finished list is then "|男|女|      编辑...|".
        if (editEntry)
            list += QStringLiteral("|      编辑...|");
        grid.SetColComboList(c, list);
    }
}

} // namespace mdlGridEx
