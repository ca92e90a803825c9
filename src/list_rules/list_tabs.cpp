/*
 * Reads the definitions of property pages and builds the statements that fill them. Page rows from
 * different sources are brought into one clsProp form, and GridPageSql and ChildRowsSql turn such
 * a page into SQL text with its bound values in placeholder order. An empty statement means that
 * the page has nothing to query. The bill functions share one mapping from the type a page is
 * opened with to the type its bills are loaded with. The rest stores splitter widths and remarks
 * and copies rows from one owner to others, the last two in a transaction.
 */
#include "list_rules/list_tabs.h"

#include "bills/engine/order_tables.h"
#include "core/mdl_reg.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_in_list.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QSqlQuery>

#include <optional>

namespace mdlListTabs {

namespace {

// A column the table does not have reads as 0, which lets the same reader serve tables with
// different sets of columns.
int number(const Recordset &rs, const char *column)
{
    return rs.HasField(QLatin1String(column)) ? int(vb::Val(rs.Text(QLatin1String(column)))) : 0;
}

QString text(const Recordset &rs, const char *column)
{
    return rs.HasField(QLatin1String(column)) ? rs.Text(QLatin1String(column)).trimmed() : QString();
}

// The default covers both a missing column and a null; a stored 0 is a real "no".
bool flag(const Recordset &rs, const char *column, bool dft)
{
    if (!rs.HasField(QLatin1String(column)) || rs.Value(QLatin1String(column)).isNull())
        return dft;
    return number(rs, column) != 0;
}

// A tab row of TabPropM or TabPropInfo: both carry the same columns.
clsProp tabRow(const Recordset &rs, int index, const QString &source)
{
    clsProp p;
    p.TabIndex = index;
    p.Source = source;
    p.ID = number(rs, "ID");
    p.TabData = number(rs, "TabData");
    p.GridType = number(rs, "GridType");
    p.GridChild = number(rs, "GridChild");
    p.HasToolBar = flag(rs, "HasToolBar", false);
    // The default is true, so a page whose row says nothing about visibility is shown.
    p.TabVisible = flag(rs, "TabVisible", true);
    p.TabCaption = text(rs, "TabCaption");
    p.TableName = text(rs, "TableName");
    p.ChildTableName = text(rs, "ChildTableName");
    p.ViewName = text(rs, "ViewName");
    p.GridChildWidth = number(rs, "GridChildWidth");
    p.ControlType = number(rs, "ControlType");
    p.OrderType = number(rs, "OrderType");
    return p;
}

// `dbTblList` chooses the column mapping, because DBTblList names the same things differently:
// Caption for TabCaption, GridTypeC for GridChild, TableSub for ChildTableName. Fields it does not
// fill keep the defaults of clsProp. A null recordset gives no pages, the same result as an empty
// table.
QVector<clsProp> readRows(Recordset *rs, const QString &source, bool dbTblList)
{
    QVector<clsProp> out;
    if (!rs)
        return out;
    for (bool more = !rs->IsEOF(); more; more = rs->MoveNext() && !rs->IsEOF()) {
        if (!dbTblList) {
            // The size before the row is added serves as its index, so pages are numbered from 0
            // in reading order.
            out.push_back(tabRow(*rs, int(out.size()), source));
            continue;
        }
        clsProp p;
        p.TabIndex = int(out.size());
        p.Source = source;
        p.ID = number(*rs, "ID");
        p.GridType = number(*rs, "GridType");
        p.GridChild = number(*rs, "GridTypeC");
        p.HasToolBar = flag(*rs, "HasToolBar", false);
        p.TabCaption = text(*rs, "Caption");
        p.TableName = text(*rs, "tblName");
        p.ChildTableName = text(*rs, "TableSub");
        p.ViewName = text(*rs, "TableView");
        p.ControlType = number(*rs, "ControlType");
        out.push_back(p);
    }
    return out;
}

// Pieces that are not whole numbers are dropped: "12, x,7," gives 12 and 7.
QStringList idList(const QString &list)
{
    QStringList ids;
    for (const QString &piece : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = piece.trimmed().toLongLong(&ok);
        if (ok)
            ids << QString::number(id);
    }
    return ids;
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The source is part of the key because IDs are unique only within their table: ID 7 of DBTblList
// gives "GridChildWidthDBTblList7".
QString childWidthKey(const clsProp &prop)
{
    return QStringLiteral("GridChildWidth") + prop.Source + QString::number(prop.ID);
}

} // namespace

int PropSetOf(int softID, int propID)
{
    // This case is tested first, so a propID passed with 4213 has no effect.
    if (softID == 4213)
        return 34;
    return propID == 0 ? softID : propID;
}

QVector<clsProp> ReadTabPropM(DbTool &sys, int propSet)
{
    if (!sys.HasTable(QStringLiteral("TabPropM")))
        return {};
    auto rs = sys.OpenRecordset(QStringLiteral("Select * From TabPropM Where SoftID = ? Order By OrderNo, ID"), {propSet});
    return readRows(rs.get(), QStringLiteral("TabPropM"), false);
}

QVector<clsProp> ReadTabPropEx(DbTool &sys, const QString &table, int propSet, int objID, const QString &propIDList)
{
    // A propSet of -1 selects pages by the ID list and reads them from DBTblList; `table` and
    // `objID` are not used then. The pages come in ID order, not in the order of the list.
    if (propSet == -1) {
        const QStringList ids = idList(propIDList);
        // Without this return the statement would contain "In ()", which is not valid SQL on every
        // database.
        if (ids.isEmpty())
            return {};
        QStringList marks;
        QVariantList values;
        for (const QString &id : ids) {
            marks << QStringLiteral("?");
            values << id.toLongLong();
        }
        auto rs = sys.OpenRecordset(QStringLiteral("Select * From DBTblList Where ID In (") + marks.join(QLatin1Char(','))
                                        + QStringLiteral(") Order By ID"),
                                    values);
        return readRows(rs.get(), QStringLiteral("DBTblList"), true);
    }
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!tableName)
        return {};
    std::unique_ptr<Recordset> rs;
    // An objID below 1 means no owner, and the pages are chosen by SoftID alone.
    if (objID < 1)
        rs = sys.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where SoftID = ? Order By OrderNo, ID"), {*tableName}),
                               {propSet});
    else
        rs = sys.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1"), {*tableName})
                                   + QStringLiteral(" Where ObjID = ? And SoftID = ? Order By OrderNo, ID"),
                               {objID, propSet});
    return readRows(rs.get(), table, false);
}

PageStatement GridPageSql(DbTool &data, clsProp &prop, qint64 objID, const QString &code, const QString &name,
                          int listGridType)
{
    PageStatement st;
    const QString &t = prop.TableName;
    // An OrderType other than 0 marks a page of bills; 0 marks a page of plain rows belonging to
    // the owner.
    if (prop.OrderType != 0) {
        const std::optional<SqlName> tableName = SqlName::From(t);
        if (!tableName)
            return {};
        const QString head = SqlName::Fill(QStringLiteral("Select * From %1"), {*tableName});
        if (t == QLatin1String("Hotel_SFB")) {
            st.Sql = head + QStringLiteral(" Where CustomerCode = ?");
            st.Values = {code};
        } else {
            // Bills by owner or by the partner's code and name; 48 also lists 41 and 44.
            const int t = prop.OrderType;
            // Within this block `t` is the order type and hides the outer `t`, the table name.
            // Types 5 and 31 match the name against Vender, the others against Customer.
            const SqlName partner = SqlName::Checked(t == 5 || t == 31 ? QStringLiteral("Vender") : QStringLiteral("Customer"));
            // For 48 the placeholder takes 48 itself and the other two types stand in the text, so
            // both forms bind exactly one value.
            const QString types = t == 48 ? QStringLiteral("OrderType In (?, 41, 44)") : QStringLiteral("OrderType = ?");
            switch (t) {
            case 3:
            case 5:
            case 31:
            case 48:
                // The brackets keep the type condition applied to both ways of matching; without
                // them And would bind tighter and the ObjID match would ignore the type. The
                // values follow the placeholders: owner, code, name, type.
                st.Sql = head + SqlName::Fill(QStringLiteral(" Where (ObjID = ? Or (CustomerCode = ? And %1 = ?)) And "), {partner}) + types;
                st.Values = {objID, code, name, t};
                break;
            // Pages of type 3651 list bills stored as 51, the same mapping LoadOrderType makes.
            case 51:
            case 3651:
                st.Sql = head + QStringLiteral(" Where (ObjID = ? Or OldCode = ?) And OrderType = 51");
                st.Values = {objID, code};
                break;
            default:
                st.Sql = head + QStringLiteral(" Where ObjID = ? And OrderType = ?");
                st.Values = {objID, prop.OrderType};
            }
        }
    } else {
        // The view is preferred for reading; the table itself serves when no view is named.
        const QString table = prop.ViewName.isEmpty() ? t : prop.ViewName;
        const std::optional<SqlName> tableName = SqlName::From(table);
        if (!tableName)
            return {};
        // The column list is written back into `prop`, so a caller that keeps the same object
        // avoids reading the columns again. This is why `prop` is not const.
        if (prop.SqlFieldList.isEmpty()) {
            // Every column but the raw bytes of attachments, once per page; a column whose name
            // breaks the rule of names refuses the page.
            QList<SqlName> columns;
            const QStringList all = data.Columns(table);
            for (const QString &c : all)
                if (data.ColumnType(table, c) != 205)
                    columns << SqlName::Checked(c);
            // When no column is left in the list, "*" keeps the statement valid.
            prop.SqlFieldList =
                columns.isEmpty() ? QStringLiteral("*") : SqlName::FillEach(QStringLiteral("%1"), columns, QStringLiteral(","));
        }
        st.Sql = QStringLiteral("Select ") + prop.SqlFieldList + SqlName::Fill(QStringLiteral(" From %1 Where ObjID = ?"), {*tableName});
        st.Values = {objID};
    }
    // The outer `t` is the table name again here. Both branches above end in a Where clause, so
    // And can follow, and the value goes last because its placeholder does.
    if (t.compare(QLatin1String("OA_AuthStep"), Qt::CaseInsensitive) == 0) {
        st.Sql += QStringLiteral(" And DBID = ?");
        st.Values << listGridType;
    }
    return st;
}

QString BillPageOfRecord(DbTool &data, const QVector<clsProp> &pages, qint64 objID, const QString &code,
                         const QString &name)
{
    // The page is copied because GridPageSql may write its column list into it, and `pages` is
    // const.
    for (clsProp page : pages) {
        if (page.OrderType == 0 || !data.HasTable(page.TableName))
            continue;
        const PageStatement st = GridPageSql(data, page, objID, code, name, 0);
        if (st.Sql.isEmpty())
            continue;
        bool found = false;
        // One row is enough to answer the question, so the query is limited to 1 and the callback
        // stops the reading.
        if (!data.ReadRows(st.Sql + QStringLiteral(" Limit 1"), st.Values, [&found](const QSqlQuery &) {
                found = true;
                // The result is the first page, in the order of `pages`, that holds a bill. A
                // failed query throws, since an empty return would be read as "no bills".
                return false;
            }))
            throw VbError(VbErr::DbFailure, data.LastError());
        if (found)
            return page.TabCaption;
    }
    return {};
}

PageStatement ChildRowsSql(const clsProp &prop, const QString &billCode, qint64 parentID)
{
    // Bill pages find their lines by bill code, and only with TabData 7 or 8; other pages find
    // child rows by the parent's ID in PID. An empty statement tells the caller that there is no
    // child grid to fill.
    if (prop.OrderType != 0) {
        if (prop.TabData != 7 && prop.TabData != 8)
            return {};
        // The type is mapped first, so 3651 uses the lines table of 51.
        const QString lines = mdlJxc::GetOrderDetailTable(LoadOrderType(prop.OrderType));
        const std::optional<SqlName> linesName = SqlName::From(lines);
        if (!linesName)
            return {};
        return {SqlName::Fill(QStringLiteral("Select * From %1 Where BillCode = ?"), {*linesName}), {billCode}};
    }
    const std::optional<SqlName> child = SqlName::From(prop.ChildTableName);
    if (prop.GridChild == 0 || !child)
        return {};
    return {SqlName::Fill(QStringLiteral("Select * From %1 Where PID = ?"), {*child}), {parentID}};
}

int LoadOrderType(int orderType)
{
    return orderType == 3651 ? 51 : orderType;
}

PropBill BillFor(int orderType, qint64 objID, const QString &code, const QString &name, const QString &billCode,
                 int rowOrderType)
{
    PropBill bill;
    // A page of type 48 mixes several types, so the row's own type decides which bill opens: a row
    // of type 41 opens as 41. Without a row type it stays 48.
    bill.OpenType = orderType == 48 && rowOrderType > 0 ? rowOrderType : orderType;
    bill.LoadType = LoadOrderType(bill.OpenType);
    bill.Code = billCode;
    bill.ObjID = objID;
    bill.CustomerCode = code;
    // The switch goes by the page's type, not by OpenType, so a row of type 41 on a page of type
    // 48 still fills Customer. CustomerCode has been set already, for the Vender types too.
    switch (orderType) {
    case 1:
    case 4:
    case 5:
    case 31:
    case 33: bill.Vender = name; break;
    case 51:
    case 3651: bill.OldCode = code; break;
    default: bill.Customer = name;
    }
    return bill;
}

bool StoreChildWidth(DbTool &sys, const clsProp &prop, int width, QString *error)
{
    // Pages from DBTblList keep their width in the program's settings; the others keep it in the
    // GridChildWidth column of their own row.
    if (prop.Source == QLatin1String("DBTblList")) {
        mdlReg::SaveRegSetting(childWidthKey(prop), width);
        return true;
    }
    const std::optional<SqlName> source = SqlName::From(prop.Source);
    if (!source)
        return fail(error, QStringLiteral("属性页来源无效"));
    if (!sys.Execute(SqlName::Fill(QStringLiteral("Update %1 Set GridChildWidth = ? Where ID = ?"), {*source}),
                     {width, prop.ID}))
        return fail(error, sys.LastError());
    return true;
}

int StoredChildWidth(const clsProp &prop, int dft)
{
    // For other sources the stored width has already arrived in the page's GridChildWidth when its
    // row was read, so the default is returned unchanged.
    if (prop.Source != QLatin1String("DBTblList"))
        return dft;
    return mdlReg::GetRegSetting(childWidthKey(prop), dft).toInt();
}

bool SaveRemark(DbTool &data, const QString &table, qint64 id, const QString &text, QString *error)
{
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!tableName)
        return fail(error, QStringLiteral("数据表名称无效"));
    // Both failure paths return before a successful commit, so the remark is not kept when false
    // comes back.
    Transaction tx(data);
    if (!data.Execute(SqlName::Fill(QStringLiteral("Update %1 Set Remark = ? Where ID = ?"), {*tableName}), {text, id}))
        return fail(error, data.LastError());
    if (!tx.Commit())
        return fail(error, data.LastError());
    return true;
}

bool PropCopy(DbTool &data, const QString &table, const QVector<qint64> &sourceIDs, const QVector<qint64> &targets,
              qint64 current, int *copied, QString *error)
{
    // Cleared first, so the count is 0 on each early return and after a failure.
    if (copied)
        *copied = 0;
    const std::optional<SqlName> tableName = SqlName::From(table);
    if (!tableName)
        return fail(error, QStringLiteral("数据表名称无效"));
    // Nothing to copy counts as success and does not open a transaction.
    if (sourceIDs.isEmpty() || targets.isEmpty())
        return true;
    const SqlInList ids = SqlInList::WholeNumbers(sourceIDs);
    Transaction tx(data);
    auto source = data.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where ID In ("), {*tableName})
                                         + ids.Marks + QStringLiteral(") Order By ID"),
                                     ids.Values);
    if (!source)
        return fail(error, data.LastError());
    // The condition matches no row: this recordset only supplies the table's columns for the rows
    // added to it.
    auto target = data.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where 1 = 0"), {*tableName}));
    if (!target)
        return fail(error, data.LastError());
    // Fetched once and then counted on in memory, one ID for each copy.
    int next = mdlIndex::GetNewID(data, table);
    int count = 0;
    for (qint64 owner : targets) {
        // The current owner is skipped. Two source rows and targets 10, 11 and 12 with current 11
        // give four copies, which take the IDs next to next + 3.
        if (owner == current)
            continue;
        // MoveFirst rewinds the source for every target; otherwise only the first owner would
        // receive rows.
        for (bool more = source->MoveFirst(); more && !source->IsEOF(); more = source->MoveNext()) {
            target->AddNew();
            for (int i = 0; i < source->FieldCount(); ++i)
                target->SetValue(source->FieldName(i), source->Field(i));
            // Owner and ID are set after the loop has copied every field, because that loop also
            // brings over the source's own ObjID and ID.
            target->SetValue(QStringLiteral("ObjID"), owner);
            target->SetValue(QStringLiteral("ID"), next);
            if (!target->Update())
                return fail(error, data.LastError());
            ++next;
            ++count;
        }
    }
    if (!tx.Commit())
        return fail(error, data.LastError());
    // The count is handed out only once the copies are committed.
    if (copied)
        *copied = count;
    return true;
}

} // namespace mdlListTabs
