#pragma once
// The statements of the source-bill picker: which bills of which table a new bill may take its
// lines or amounts from, filtered by the partner of the bill being entered, the picker's date
// range, bill maker and field conditions. Every value travels as a bound parameter; column names
// taken from grid layouts pass the identifier check or are left out.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace BillSources {

// A piece of a WHERE clause and the values bound to its "?" marks, in order.
struct SqlPart
{
    QString text;
    QVariantList params;
    void append(const SqlPart &other)
    {
        text += other.text;
        params += other.params;
    }
};

// One field condition of the picker as the user left it.
struct FieldCondition
{
    QString key;          // column key of the list grid (the condition's Tag)
    QString text;         // the combo box's text
    bool visible = true;
    bool hasItemData = false; // the text is an entry of the list, which carries itemData
    qint64 itemData = 0;
    int dataType = 0;     // the list grid column's data type (3 long, 5 double, 11 Boolean)
};

// What the field conditions need besides the conditions.
struct FieldSqlContext
{
    bool sqlLike = false;           // "模糊查询": single texts match by containment
    bool barCodeRange = false;      // "AutoCalcCMtlAmount" on: a barcode lies in CusText1..CusText2
    bool ownDepartmentOnly = false; // the user may only see the own department
    QString curDept;                // the user's department
};

// " And …" conditions of the picker; `deptNotice` receives the refusal text when a department
// condition was replaced by the user's own department.
SqlPart GetFieldSql(const QList<FieldCondition> &conditions, const FieldSqlContext &ctx, QString *deptNotice = nullptr);

// The date range on `dateField` (whole days) followed by the field conditions; empty when the
// date field is empty or not a plain column name.
SqlPart GetFindSql(const QString &dateField, const QDate &start, const QDate &end, const SqlPart &fields);

// What the bill being entered asks of the picker.
struct RelOrderRequest
{
    int openerType = 0;      // bill type of the opener; -1 for a table (relTable)
    int relOrderType = 0;    // requested source type (0: the default of the opener)
    QString vender;
    QString customer;        // customer or production workshop
    QString relTable;        // the table of an opener of type -1
    SqlPart condition;       // GetFindSql, empty at opening
    int yyCheck = 0;         // only audited sources may be referenced
    int dbVer = 0;
    QString billMan;         // the maker chosen in the picker, "" for all
};

// The statement of the source list and what the picker keeps from it.
struct RelOrderQuery
{
    bool known = false;      // false: the opener type has no sources ("该类型订单无相关订单信息")
    QString sql;
    QVariantList params;
    QString sourceTable;
    QString lineTable;       // table or view of the source lines, "" without a line list
    int lineGridType = 0;    // 120 goods lines, 37 requisition lines, 0 none
    int keptType = 0;        // the source type kept for line insertion
    int relOrderType = 0;    // the requested source type after the query (71 keeps 31)
};

RelOrderQuery BuildRelOrderQuery(const RelOrderRequest &request);

// The statement of the lines of source bill `code` shown under the list (line grid kind 37:
// requisition lines; otherwise goods lines with their unexecuted quantity UnAmountExec).
SqlPart LinesOfSource(const QString &lineTable, int lineGridType, const QString &code);

} // namespace BillSources
