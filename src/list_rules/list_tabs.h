#pragma once
// The property tabs of a list window without any widget: reading the tab definitions of a tab
// set, the statement that fills a grid page for the current record, the child width a grid page
// keeps, the remark page's save and the copying of tab rows to other records. Every value is
// bound; table names from the definitions pass the identifier check.

#include "platform/db/sql_condition.h"
#include "users/cls_prop.h"

#include <QString>
#include <QVector>

class DbTool;

namespace mdlListTabs {

// The tab set a window reads: `propID` when set, else the list's SoftID; edition list 4213
// always reads set 34.
int PropSetOf(int softID, int propID);

// The upper strip: the TabPropM rows of the set in OrderNo order (empty when there are none or
// the table cannot be read).
QVector<clsProp> ReadTabPropM(DbTool &sys, int propSet);
// The lower strip: the rows of `table` (TabPropInfo) of the set, only those of group `objID` when
// it is above 0; with set -1 the DBTblList rows whose IDs `propIDList` names, in ID order, all
// visible. TabIndex runs from 0 in row order.
QVector<clsProp> ReadTabPropEx(DbTool &sys, const QString &table, int propSet, int objID, const QString &propIDList);

// The statement of a grid page (kind 5) for record `objID` with its Code and Name; an empty
// statement when the page's table is not a plain name. Bill pages list the bills of their type
// (48 with 41 and 44; 3651 as 51) by ObjID or by the partner's code and name; plain pages read
// the page's view or table by ObjID; a VbError when a column of that table breaks the rule of
// names.
struct PageStatement
{
    QString Sql;
    QVariantList Values;
};
PageStatement GridPageSql(DbTool &data, clsProp &prop, qint64 objID, const QString &code, const QString &name,
                          int listGridType);
// The caption of the first bill page (OrderType not 0) of `pages` that lists bills of record
// `objID` with its Code and Name, empty when no page does. A record with bills must stay: the
// bills name it as their partner. Throws VbError when a page cannot be read.
QString BillPageOfRecord(DbTool &data, const QVector<clsProp> &pages, qint64 objID, const QString &code,
                         const QString &name);
// The lines of bill `billCode` for the child grid of a bill page (TabData 7 or 8), or the child
// rows of a plain page's row `parentID`; empty when the page has no child grid.
PageStatement ChildRowsSql(const clsProp &prop, const QString &billCode, qint64 parentID);

// The bill type a bill of the page is read as (3651 is stored as 51).
int LoadOrderType(int orderType);
// Who a new bill from a bill page belongs to: the partner field it takes the main record's name
// into ("Vender" for the purchase kinds 1, 4, 5, 31, 33; "Customer" otherwise; none for 51 and
// 3651, which take the record's code as OldCode instead).
struct PropBill
{
    int LoadType = 0;  // the bill type it is read as
    int OpenType = 0;  // the bill kind the bill window opens with
    QString Code;      // the bill's code; empty for a new bill
    qint64 ObjID = 0;  // the main record
    QString CustomerCode;
    QString Vender;
    QString Customer;
    QString OldCode;
    // The right the bill is opened under: its kind's command, or for a kind without one (the
    // member bills) the page's own.
    int RoleID = 0;
};
// A bill of a bill page of type `orderType` for the main record `objID` with its code and name;
// `rowOrderType` is the page row's own bill type (used by pages of type 48), 0 when none.
PropBill BillFor(int orderType, qint64 objID, const QString &code, const QString &name, const QString &billCode,
                 int rowOrderType);

// The width a grid page's child column had when it was left, stored with that tab alone: in its
// own definition row (by ID, in the table it was read from), or for DBTblList tabs in the
// settings store. False with the reason when the row could not be written.
bool StoreChildWidth(DbTool &sys, const clsProp &prop, int width, QString *error = nullptr);
// The width stored for a DBTblList tab (its row keeps none); `dft` when none was stored.
int StoredChildWidth(const clsProp &prop, int dft);

// The remark page: the record's Remark, as plain text. False with the reason on failure.
bool SaveRemark(DbTool &data, const QString &table, qint64 id, const QString &text, QString *error = nullptr);

// Copies the rows `sourceIDs` of a tab's table to every record of `targets` other than
// `current`: each copy takes the next free ID and the target's ID as ObjID. One transaction:
// all copies land or none. `copied` receives the number of rows written.
bool PropCopy(DbTool &data, const QString &table, const QVector<qint64> &sourceIDs, const QVector<qint64> &targets,
              qint64 current, int *copied, QString *error = nullptr);

} // namespace mdlListTabs
