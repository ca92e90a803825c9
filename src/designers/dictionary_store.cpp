/*
 * Reads and changes dictionary definitions and their entries. ReadTypeListInfo splits a definition
 * into table and condition, from which EntriesQuery builds the select. The writing functions turn
 * names into SqlName values before placing them in SQL, do their work in WriteInTransaction, and
 * return an empty string for success or a message for failure. Changes to a warehouse name are
 * first checked against the records that use it.
 */
#include "designers/dictionary_store.h"

#include "core/new_ids.h"
#include "designers/store_transaction.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>

namespace mdlTypeSet {

namespace {

QString badName(const QString &name)
{
    return QStringLiteral("无效的表名或列名：") + name;
}

bool isWarehouseName(const QString &table, const QString &field)
{
    // Compared without regard to case, as SQL names are, so "jxc_ck" cannot slip past the rename
    // check.
    return table.compare(QLatin1String("JXC_CK"), Qt::CaseInsensitive) == 0
           && field.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
}

// A new name of warehouse `id`: refused while the old name is in use, or when another
// warehouse already has it. Runs inside the writing transaction.
QString checkWarehouseRename(DbTool &db, qint64 id, const QString &name)
{
    const QString old = db.Scalar(QStringLiteral("Select Name From JXC_CK Where ID = ?"), {id}).toString();
    // Writing the same name again is no rename, so it passes even when the warehouse is in use.
    if (old == name)
        return {};
    // A blank name skips the search for duplicates but not the check for use below, so a warehouse
    // in use cannot lose its name.
    if (!name.trimmed().isEmpty()
        && db.Scalar(QStringLiteral("Select ID From JXC_CK Where Name = ? And ID <> ?"), {name, id}).isValid())
        return QStringLiteral("仓库【") + name + QStringLiteral("】已经存在，请换一个名称！");
    // Without an old name, or without such a row, no record can refer to the warehouse by name.
    if (old.isEmpty())
        return {};
    // Stock and bill records hold the warehouse's name, not its ID, so a rename would cut them off
    // from it.
    if (const QString use = WarehouseUse(db, old); !use.isEmpty())
        return WarehouseUsedText(old, use);
    return {};
}

} // namespace

bool IsDetailTable(const QString &table)
{
    return table.compare(QLatin1String("Pub_TypeDetail"), Qt::CaseInsensitive) == 0;
}

// Reads one definition. Found tells a missing row, or a failed query, from a definition with empty
// fields. TableName can be empty even when Found is true, namely when the stored name is not a
// valid one.
TypeListInfo ReadTypeListInfo(DbTool &db, qint64 id)
{
    TypeListInfo info;
    const auto rs = db.OpenRecordset(QStringLiteral("Select * From Pub_TypeList Where ID = ?"), {id});
    if (!rs || rs->IsEOF())
        return info;
    info.Found = true;
    info.TypeName = rs->Text(QStringLiteral("Name"));
    info.GridType = int(vb::Val(rs->Text(QStringLiteral("GridType"))));
    // An empty, non-numeric or zero kind falls back to 12.
    if (info.GridType == 0)
        info.GridType = 12;
    QString table = rs->Text(QStringLiteral("TblName")).trimmed();
    // "HTB Where SBIOType<>1": the table, then the condition its entries keep to.
    const qsizetype blank = table.indexOf(QLatin1Char(' '));
    // For "HTB Where SBIOType<>1" the blank is at 3, so the table is "HTB" and the rest "Where
    // SBIOType<>1"; dropping the six characters of "where " leaves "SBIOType<>1". A condition
    // without that word is kept as it stands.
    if (blank > 0) {
        QString rest = table.mid(blank + 1).trimmed();
        table = table.left(blank);
        if (rest.startsWith(QLatin1String("where "), Qt::CaseInsensitive))
            rest = rest.mid(6).trimmed();
        info.Condition = rest;
    }
    if (table.isEmpty())
        table = QStringLiteral("Pub_TypeDetail");
    info.TableName = SqlName::IsValid(table) ? table : QString();
    return info;
}

// Builds the select for the entries and fills params to match its marks; an invalid table name
// gives an empty string. For HTB with condition "SBIOType<>1", byObjID set and dictID 15, the
// filter is "ObjID=? And (SBIOType<>1)" and params holds 15.
QString EntriesQuery(const QString &table, const QString &condition, qint64 dictID, QVariantList &params, bool byObjID)
{
    params.clear();
    const auto name = SqlName::From(table);
    if (!name)
        return {};
    QString sql = SqlName::Fill(QStringLiteral("Select * From %1"), {*name});
    QStringList where;
    // Pub_TypeDetail holds the entries of many dictionaries, so it is filtered by ObjID even when
    // the caller does not ask for it.
    if (byObjID || IsDetailTable(table)) {
        where << QStringLiteral("ObjID=?");
        params << dictID;
    }
    // The brackets keep an Or inside the condition from reaching past the ObjID test.
    if (!condition.isEmpty())
        where << QLatin1Char('(') + condition + QLatin1Char(')');
    if (!where.isEmpty())
        sql += QStringLiteral(" Where ") + where.join(QStringLiteral(" And "));
    return sql + QStringLiteral(" Order By OrderNo");
}

// Returns 1 for a tree, 0 for a list and -1 when there is no such dictionary. A failed query also
// returns 0, so failed must be read to tell it from a list.
int ReadIsTree(DbTool &db, qint64 id, bool *failed)
{
    *failed = false;
    const auto rs = db.OpenRecordset(QStringLiteral("Select IsTree From Pub_TypeList Where ID = ?"), {id});
    if (!rs) {
        *failed = true;
        return 0;
    }
    if (rs->IsEOF())
        return -1;
    return int(vb::Val(rs->Text(QStringLiteral("IsTree")))) == 1 ? 1 : 0;
}

// Writes one field of one entry. A positive objID also ties the update to that dictionary; with 0
// the ID alone selects the row.
QString WriteCell(DbTool &db, const QString &table, const QString &field, const QVariant &value, qint64 id,
                  qint64 objID)
{
    const auto tableName = SqlName::From(table);
    if (!tableName)
        return badName(table);
    const auto fieldName = SqlName::From(field);
    if (!fieldName)
        return badName(field);
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        if (isWarehouseName(table, field)) {
            if (QString why = checkWarehouseRename(db, id, value.toString()); !why.isEmpty())
                return why;
        }
        QString sql = SqlName::Fill(QStringLiteral("Update %1 Set %2 = ? Where ID = ?"), {*tableName, *fieldName});
        QVariantList params{value, id};
        // The value is appended last because its mark comes last in the statement.
        if (objID > 0) {
            sql += QStringLiteral(" And ObjID = ?");
            params << objID;
        }
        if (!db.Execute(sql, params))
            return db.LastError();
        return {};
    });
}

// Writes an entry's name and, if given, its initials in one transaction.
QString WriteName(DbTool &db, const QString &table, qint64 id, const QString &name, const QString &initials)
{
    const auto tableName = SqlName::From(table);
    if (!tableName)
        return badName(table);
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        if (isWarehouseName(table, QStringLiteral("Name"))) {
            if (QString why = checkWarehouseRename(db, id, name); !why.isEmpty())
                return why;
        }
        if (!db.Execute(SqlName::Fill(QStringLiteral("Update %1 Set Name = ? Where ID = ?"), {*tableName}), {name, id}))
            return db.LastError();
        // Null and empty differ here: null initials leave SName as it is, while an empty but
        // non-null string clears it.
        if (!initials.isNull()
            && !db.Execute(SqlName::Fill(QStringLiteral("Update %1 Set SName = ? Where ID = ?"), {*tableName}), {initials, id}))
            return db.LastError();
        return {};
    });
}

// Names the first kind of record that holds this warehouse name, or returns an empty string if
// none does. Stock is searched before bills, so a warehouse found in both is reported as stock.
QString WarehouseUse(DbTool &db, const QString &name)
{
    // Stock rows and movements first, then the bill lines and the bill headers.
    static const std::initializer_list<std::pair<const char *, const char *>> stock{
        {"JXC_CKCJB", "CKName"}, {"JXC_CKCJBPH", "CKName"}, {"JXC_IOCKCJB", "CKName"}};
    static const std::initializer_list<std::pair<const char *, const char *>> bills{
        {"JXC_OrderCJB", "CKName"}, {"JXC_SFDetail", "CKName"}, {"JXC_SQDetail", "CKName"},
        {"SC_JGDetail", "CKName"},  {"SC_FYDetail", "CKName"},  {"SC_YSDetail", "CKName"},
        {"JXC_Order", "InCK"},      {"JXC_Order", "OutCK"},     {"JXC_IOCK", "InCK"},
        {"JXC_IOCK", "OutCK"},      {"JXC_SFB", "InCK"},        {"JXC_SFB", "OutCK"},
        {"JXC_SQD", "InCK"},        {"JXC_SQD", "OutCK"},       {"SC_JHD", "InCK"},
        {"SC_JHD", "OutCK"},        {"SC_JGD", "InCK"},         {"SC_JGD", "OutCK"},
        {"SC_FYD", "InCK"},         {"SC_FYD", "OutCK"},        {"SC_YSD", "InCK"},
        {"SC_YSD", "OutCK"}};
    const auto used = [&](const std::initializer_list<std::pair<const char *, const char *>> &places) {
        for (const auto &[t, c] : places) {
            const QString table = QString::fromLatin1(t), column = QString::fromLatin1(c);
            // An account set may lack some of these tables or columns; such places are passed over
            // instead of failing the search.
            if (!db.HasColumn(table, column))
                continue;
            const QString sql = SqlName::Fill(QStringLiteral("Select 1 From %1 Where %2 = ? LIMIT 1"),
                                              {SqlName::Checked(table), SqlName::Checked(column)});
            if (db.Scalar(sql, {name}).isValid())
                return true;
        }
        return false;
    };
    // This word is set into the sentence of WarehouseUsedText, giving "已经有库存记录", so it has to read
    // well there.
    if (used(stock))
        return QStringLiteral("库存");
    if (used(bills))
        return QStringLiteral("单据");
    return {};
}

QString WarehouseUsedText(const QString &name, const QString &use)
{
    return QStringLiteral("仓库【") + name + QStringLiteral("】已经有") + use
           + QStringLiteral("记录，不能删除或改名！");
}

// Returns the reason why a keeper may not be deleted, or an empty string if nothing stands in the
// way. A database without EquipMent.BGMan has no assets to hold the keeper back.
QString KeeperRefusal(DbTool &db, const QString &name)
{
    if (!db.HasColumn(QStringLiteral("EquipMent"), QStringLiteral("BGMan")))
        return {};
    if (!db.Scalar(QStringLiteral("Select 1 From EquipMent Where BGMan = ? LIMIT 1"), {name}).isValid())
        return {};
    return QStringLiteral("保管员【") + name
           + QStringLiteral("】还有在保管的资产，请先把该保管员名下的资产转移给别人保管，再删除该保管员");
}

// Switches a dictionary between list and tree, adding the columns this needs when they are absent,
// so they exist before the flag is written.
QString SetTreeMode(DbTool &db, qint64 dictID, int tree)
{
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        if (!db.HasColumn(QStringLiteral("Pub_TypeList"), QStringLiteral("IsTree"))) {
            if (!db.Execute(QStringLiteral("alter table Pub_TypeList add IsTree int default 0 ")))
                return db.LastError();
        }
        // Existing entries are set to parent 0 by an update of their own, so they do not depend on
        // the column default reaching rows that are already there.
        if (!db.HasColumn(QStringLiteral("Pub_TypeDetail"), QStringLiteral("ParentID"))) {
            if (!db.Execute(QStringLiteral("alter table Pub_TypeDetail add ParentID int default 0 "))
                || !db.Execute(QStringLiteral("Update Pub_TypeDetail set ParentID=0")))
                return db.LastError();
        }
        if (!db.Execute(QStringLiteral("Update Pub_TypeList set IsTree = ? Where ID = ?"), {tree, dictID}))
            return db.LastError();
        return {};
    });
}

QString CreateTreeRoot(DbTool &db, const QString &table, qint64 dictID, qint64 *id)
{
    const auto tableName = SqlName::From(table);
    if (!tableName)
        return badName(table);
    // The number is handed out before the insert, so after a failure id holds a number that was
    // not stored; check the returned text first.
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        *id = mdlIndex::GetNewID(db, table);
        QString sql = SqlName::Fill(QStringLiteral("Insert Into %1"), {*tableName});
        QVariantList values{*id, QString(), QStringLiteral("所有")};
        // A dictID of 0 means a table whose entries carry no ObjID. The values follow the marks in
        // order: ID, Code, Name and, if present, ObjID.
        if (dictID > 0) {
            sql += QStringLiteral(" (ID, ParentID, Code, Name, OrderNo, ObjID) Values (?, 0, ?, ?, 1, ?)");
            values << dictID;
        } else {
            sql += QStringLiteral(" (ID, ParentID, Code, Name, OrderNo) Values (?, 0, ?, ?, 1)");
        }
        if (!db.Execute(sql, values))
            return db.LastError();
        return {};
    });
}

// Moves an entry under a new parent. place runs last, when ParentID and ObjID are already written,
// so it can order the siblings as they now stand, within the same transaction.
QString PlaceTreeEntry(DbTool &db, const QString &table, qint64 id, qint64 parentID, qint64 dictID,
                       const std::function<bool()> &place)
{
    const auto tableName = SqlName::From(table);
    if (!tableName)
        return badName(table);
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        if (!db.Execute(SqlName::Fill(QStringLiteral("Update %1 set ParentID = ? Where ID = ?"), {*tableName}), {parentID, id}))
            return db.LastError();
        if (dictID > 0
            && !db.Execute(SqlName::Fill(QStringLiteral("Update %1 set ObjID = ? Where ID = ?"), {*tableName}), {dictID, id}))
            return db.LastError();
        // place may fail without a database error. The fallback text is needed because an empty
        // string would count as success.
        if (!place())
            return db.LastError().isEmpty() ? QStringLiteral("节点顺序保存失败") : db.LastError();
        return {};
    });
}

// Copies the system's definitions into the account set, replacing rows with the same ID.
// Definitions whose ID the system does not have are left alone.
QString MergeTypeList(DbTool &sys, DbTool &data, int *merged)
{
    if (merged)
        *merged = 0;
    if (!sys.HasTable(QStringLiteral("Pub_TypeList")))
        return QStringLiteral("系统数据库中没有字典定义");
    const auto source = sys.OpenRecordset(QStringLiteral("Select * From Pub_TypeList Order By ID"));
    if (!source)
        return sys.LastError();
    // The columns both tables have; the rest keep the account set's defaults.
    QStringList columns;
    // columns has the plain names for reading the source and names their SQL form. Both grow
    // together, so the values match the insert's column order.
    QStringList names;
    for (int i = 0; i < source->FieldCount(); ++i) {
        const QString name = source->FieldName(i);
        if (const auto column = SqlName::From(name); column && data.HasColumn(QStringLiteral("Pub_TypeList"), name)) {
            columns << name;
            names << SqlName::Fill(QStringLiteral("%1"), {*column});
        }
    }
    // Rows are paired by ID, so without that column nothing could be replaced.
    if (!columns.contains(QStringLiteral("ID"), Qt::CaseInsensitive))
        return QStringLiteral("字典定义没有编号列");
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("Insert Into Pub_TypeList (") + names.join(QLatin1Char(','))
                           + QStringLiteral(") Values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    int count = 0;
    const QString why = mdlDesigners::WriteInTransaction(data, [&]() -> QString {
        for (source->MoveFirst(); !source->IsEOF(); source->MoveNext()) {
            QVariantList values;
            for (const QString &c : columns)
                values << source->Value(c);
            // The old row is deleted, not updated, so a column that only the account set has
            // returns to its default instead of keeping its earlier value.
            if (!data.Execute(QStringLiteral("Delete From Pub_TypeList Where ID = ?"), {source->Value(QStringLiteral("ID"))})
                || !data.Execute(insert, values))
                return data.LastError();
            ++count;
        }
        return {};
    });
    // The count is passed on only after the whole merge has succeeded; otherwise merged keeps the
    // 0 set at the start.
    if (why.isEmpty() && merged)
        *merged = count;
    return why;
}

} // namespace mdlTypeSet
