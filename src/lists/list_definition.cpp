/*
 * Fills a ListState from rows of the system database in layers, where a later row overwrites what
 * an earlier one gave. Init and InitEx set a provisional grid kind, read their own definition row,
 * reset the window modes and end in InitDBTbl, which looks up a further row by the grid kind
 * reached so far. That order matters, since the first row may replace the grid kind. ListDefined
 * stands apart and only tests whether a definition leads to an existing table.
 */
#include "lists/list_definition.h"

#include "core/globals.h"
#include "core/sys_databases.h"
#include "platform/db/sql_name.h"
#include "shell/list_state.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"

#include <optional>

namespace mdlList {

namespace {

// The first row of a definition statement on the system database; null when there is none.
std::unique_ptr<Recordset> definitionRow(const QString &sql, int id)
{
    if (!gDbSys)
        return nullptr;
    // The id is bound to the statement's mark, so only table names ever go into the SQL text, and
    // callers check those first.
    auto rs = gDbSys->OpenRecordset(sql, {id});
    if (!rs || rs->IsEOF())
        return nullptr;
    return rs;
}

// Copies a column as text when the row has it; a missing column leaves the member alone.
void take(const Recordset &rs, const char *column, QString &member)
{
    const QString name = QString::fromLatin1(column);
    if (rs.HasField(name))
        member = rs.Text(name);
}

void takeNumber(const Recordset &rs, const char *column, int &member)
{
    const QString name = QString::fromLatin1(column);
    // Goes by way of the text, as take does. A missing column keeps the old value, which is how a
    // provisional lType + 10 can survive.
    if (rs.HasField(name))
        member = int(vb::CLng(vb::Val(rs.Text(name))));
}

// Puts the display switches back to their starting values, so that an extra condition in
// mstrSqlCont does not carry over into the newly defined list.
void resetModes(ListState &s, bool showNav)
{
    s.mstrTabPropTable = QStringLiteral("TabPropInfo");
    s.mbShowNav = showNav;
    s.mbShowProp = true;
    s.mstrSqlCont = {};
    s.mlngHideToolBarTop = 0;
}

} // namespace

void Init(ListState &s, int lType, bool hasParent)
{
    s.mlngSoftID = lType;
    if (hasParent)
        s.mlngGridType = lType + 10;
    // For 0 only the id and perhaps the grid kind (0 + 10) are set; the modes and the InitDBTbl
    // members stay untouched.
    if (lType == 0)
        return;
    if (const auto rs = definitionRow(QStringLiteral("select *  From SoftParm where SoftID= ?"), lType)) {
        take(*rs, "Caption", s.mstrCaption);
        take(*rs, "TableGroup", s.mstrTableGroup);
        take(*rs, "TableName", s.mstrTableName);
        take(*rs, "ViewName", s.mstrViewName);
        take(*rs, "ParentKey", s.mstrParentKey);
        // Replaces the provisional kind: lType 5 with a parent gave 15, and a GridType column
        // holding 40 makes it 40 before InitDBTbl looks it up.
        takeNumber(*rs, "GridType", s.mlngGridType);
        take(*rs, "StrNavIndex", s.mstrNavIndex);
    }
    resetModes(s, true);
    InitDBTbl(s);
}

void InitEx(ListState &s, int lType, QString &strTable, bool hasParent)
{
    s.mlngSoftID = lType;
    if (hasParent)
        s.mlngGridType = lType + 10;
    if (lType == 0)
        return;
    if (strTable.isEmpty())
        strTable = QStringLiteral("TypeList");
    // The type table's name comes from the program's own callers; anything else reads nothing.
    if (const std::optional<SqlName> table = SqlName::From(strTable)) {
        if (const auto rs = definitionRow(SqlName::Fill(QStringLiteral("Select *  From %1 where ID= ?"), {*table}), lType)) {
            take(*rs, "Name", s.mstrCaption);
            take(*rs, "TableGroup", s.mstrTableGroup);
            // Set only once a row was found, so an unknown ID leaves the former type table in
            // place.
            s.mstrTypeTable = strTable;
            if (strTable == QLatin1String("DBTblList") || strTable == QLatin1String("OrderList")) {
                if (strTable == QLatin1String("OrderList"))
                    takeNumber(*rs, "OrderType", s.mlngOrderType);
                // Read after Name, so Caption wins where the row has both columns.
                take(*rs, "Caption", s.mstrCaption);
                take(*rs, "TGField", s.mstrParentKey);
                take(*rs, "tblName", s.mstrTableName);
                take(*rs, "TableView", s.mstrViewName);
                // TGField fills two members here; InitDBTbl may later replace this one but not
                // mstrParentKey.
                take(*rs, "TGField", s.mstrTGField);
                if (strTable == QLatin1String("OrderList"))
                    take(*rs, "StrNavIndex", s.mstrNavIndex);
            } else {
                take(*rs, "ParentKey", s.mstrParentKey);
                take(*rs, "TableName", s.mstrTableName);
                take(*rs, "ViewName", s.mstrViewName);
            }
            takeNumber(*rs, "GridType", s.mlngGridType);
            takeNumber(*rs, "GridTypeG", s.mlngGridTypeG);
        }
    }
    resetModes(s, false);
    InitDBTbl(s);
}

void InitDBTbl(ListState &s)
{
    // Recorded before the version test, so the base kind is set even where no DBTblList row is
    // read.
    s.mlngBaseGridType = s.mlngGridType;
    if (glngSysVer <= 1)
        return;
    if (const auto rs = definitionRow(QStringLiteral("select *  From DBTblList where GridType= ?"), s.mlngGridType)) {
        take(*rs, "StrNavIndex", s.mstrNavIndex);
        takeNumber(*rs, "MsgID", s.mlngMsgID);
        take(*rs, "RptFileName", s.mstrRptFileName);
        take(*rs, "TGField", s.mstrTGField);
        take(*rs, "PropIDList", s.mstrPropIDList);
    }
}

bool ListDefined(const QString &source, int id)
{
    if (!gDbSys || !gDbData)
        return false;
    QString sql;
    QString tableColumn;
    if (source == QLatin1String("SoftParm")) {
        sql = QStringLiteral("Select * From SoftParm Where SoftID = ?");
        tableColumn = QStringLiteral("TableName");
    } else if (source == QLatin1String("DBTblList") || source == QLatin1String("OrderList")) {
        sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ID = ?"), {SqlName::Checked(source)});
        tableColumn = QStringLiteral("tblName");
    } else if (source == QLatin1String("TypeList")) {
        if (!gDbSys->HasTable(source))
            return false;
        sql = QStringLiteral("Select * From TypeList Where ID = ?");
        tableColumn = QStringLiteral("TableName");
    } else {
        return false;
    }
    if (!gDbSys->HasTable(source))
        return false;
    const auto rs = definitionRow(sql, id);
    if (!rs || !rs->HasField(tableColumn))
        return false;
    const QString table = rs->Text(tableColumn);
    // The definition row comes from gDbSys, but the table it names has to exist in gDbData. The
    // name is stored text, so its form is tested before the lookup.
    return SqlTypes::IsIdentifier(table) && gDbData->HasTable(table);
}

QString ModeCaption(const ListState &s)
{
    if (s.mlngBrowState >= 1)
        return s.mstrCaption + QStringLiteral("[查看]");
    if (s.mlngAuthState > 0)
        return s.mstrCaption + QStringLiteral("[审批]");
    return s.mstrCaption;
}

} // namespace mdlList
