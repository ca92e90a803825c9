/*
 * Runs short read-only queries against the open account set or the system database and turns the
 * rows into list strings, dictionary entries or single values. A database that is not open and a
 * statement that fails both become a VbError, in dataDb() and open(), so the lookups can use the
 * recordset without a null check. GetTypeDetailListStr and GetGridTypeByID catch that error
 * themselves; the other loaders let it reach their caller. Table names cannot be bound like
 * values, so they go through SqlName::Checked before they enter the statement.
 */
#include "fields/metadata_lookups.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

namespace mdlSystem {

namespace {
DbTool &dataDb()
{
    if (!gDbData)
        throw VbError(91, QStringLiteral("没有打开帐套"));
    return *gDbData;
}

std::unique_ptr<Recordset> open(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(-1, db.LastError());
    return rs;
}
} // namespace

QString GetTypeDetailListStr(const QString &code, const QString &table)
{
    try {
        std::unique_ptr<Recordset> rs;
        // A named table replaces the dictionary altogether; `code` is then not looked at.
        if (!table.isEmpty()) {
            const SqlName tableName = SqlName::Checked(table);
            rs = open(dataDb(), SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {tableName}));
        } else {
            rs = open(dataDb(), QStringLiteral("Select Pub_TypeDetail.*, Pub_TypeList.Code FROM Pub_TypeDetail INNER JOIN Pub_TypeList"
                                               " ON Pub_TypeDetail.ObjID = Pub_TypeList.ID Where Pub_TypeList.Code = ?"
                                               " Order By Pub_TypeDetail.OrderNo"),
                      {code});
        }
        QString list;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString name = rs->Text(QStringLiteral("Name"));
            if (!name.isEmpty())
                list += QLatin1Char('|') + name;
        }
        return QLatin1Char('|') + list;
    } catch (const VbError &) {
        return {};
    }
}

QString LoadGridDispList(int gridType, vb::OrderedDict<clsCalcParm> &dic, const QString &field)
{
    if (!gDbSys)
        throw VbError(91, QStringLiteral("没有系统数据库"));
    auto rs = open(*gDbSys, QStringLiteral("Select * From GridDisp Where GridType = ? Order By OrderNo"), {gridType});
    QString list;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A field the table lacks adds nothing, while an empty value still adds its bar, so the
        // list keeps one place for each row.
        if (rs->HasField(field))
            list += QLatin1Char('|') + rs->Text(field);
        const QString key = rs->Text(QStringLiteral("Key"));
        const QString caption = rs->Text(QStringLiteral("Caption"));
        if (!key.isEmpty() && !caption.isEmpty() && !dic.Exists(key)) {
            clsCalcParm parm;
            parm.Key = key;
            parm.name = caption;
            dic.Add(key, parm);
        }
    }
    // A list with rows already starts with a bar; this gives an empty one its bar, so callers can
    // count on it.
    return list.startsWith(QLatin1Char('|')) ? list : QLatin1Char('|') + list;
}

QString FindCalcParm(const vb::OrderedDict<clsCalcParm> &dic, const QString &name)
{
    if (name.isEmpty())
        return {};
    // Entries are numbered from 1, so the loop includes Count() itself.
    for (qsizetype i = 1; i <= dic.Count(); ++i) {
        if (dic.At(i)->name == name)
            return dic.At(i)->Key;
    }
    return {};
}

void LoadListByTable(const QString &table, vb::OrderedDict<clsCalcParm> &dic)
{
    const SqlName tableName = SqlName::Checked(table);
    auto rs = open(dataDb(), SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {tableName}));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString id = rs->Text(QStringLiteral("ID"));
        if (id.isEmpty())
            continue;
        clsCalcParm parm;
        // The K follows the ID here: row 5 becomes "5K", which does not match keys of the "K5"
        // form used by gdicMemGrade.
        parm.Key = id + QLatin1Char('K');
        parm.name = rs->Text(QStringLiteral("Name"));
        dic.Add(parm.Key, parm);
    }
}

QString GetTableFields(const QString &table)
{
    if (table.isEmpty())
        return {};
    const SqlName tableName = SqlName::Checked(table);
    // The condition is never true, so no row is read, yet the recordset still describes the
    // columns.
    auto rs = open(dataDb(), SqlName::Fill(QStringLiteral("Select * From %1 Where 1 = -1"), {tableName}));
    QStringList names;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        if (rs->FieldType(i) != 205) // long binary data (pictures, files)
            names << rs->FieldName(i);
    }
    return names.join(QLatin1Char(','));
}

QVariant GetGridTypeByID(const QString &table, qint64 id)
{
    try {
        const SqlName tableName = SqlName::Checked(table);
        auto rs = open(dataDb(), SqlName::Fill(QStringLiteral("Select GridType From %1 Where ID = ?"), {tableName}), {id});
        // Both branches yield a qint64, so the variant has the same type whether or not the record
        // exists.
        return rs->IsEOF() ? 0 : qint64(vb::Val(rs->Text(QStringLiteral("GridType"))));
    } catch (const VbError &e) {
        ui::MsgBox(e.Text, ui::vbExclamation);
        return {};
    }
}

} // namespace mdlSystem
