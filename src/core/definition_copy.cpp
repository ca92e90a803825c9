#include "core/definition_copy.h"

#include "core/account_sets.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "core/progress.h"
#include "core/rs_copy.h"
#include "core/soft_parm.h"
#include "core/sys_databases.h"
#include "core/sys_init.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"
#include "platform/sys/vb_error.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace mdlSystem {

namespace {

const QString kModule = QStringLiteral("mdlSystem");

// A copy step that failed: the transaction it runs in is rolled back by its owner.
struct CopyFailed {
    QString Text;
};

[[noreturn]] void failWith(const QString &text)
{
    throw CopyFailed{text};
}

std::unique_ptr<Recordset> openOrFail(DbTool &db, const QString &sql, const QVariantList &params = {})
{
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        failWith(db.LastError());
    return rs;
}

// The receiving table's spelling of each source field it has (the engine's own spelling, quoted
// in the statements, so it names the same column on both engines); fields the table lacks map to
// nothing. A column that breaks the rule of names stops the copy.
using Columns = QList<std::optional<SqlName>>;
Columns matchColumns(DbTool &dst, const QString &table, const Recordset &source)
{
    const QStringList cols = dst.Columns(table);
    Columns out;
    for (int i = 0; i < source.FieldCount(); ++i) {
        std::optional<SqlName> match;
        for (const QString &c : cols)
            if (c.compare(source.FieldName(i), Qt::CaseInsensitive) == 0)
                match = SqlName::Checked(c);
        out.append(match);
    }
    return out;
}

QString quotedList(const QList<SqlName> &names, const QString &piece = QStringLiteral("\"%1\""))
{
    return SqlName::FillEach(piece, names, QStringLiteral(","));
}

// Inserts the current source row; `skip` (lower case) names a column left to the table, `id`
// (when valid) replaces the source's ID.
void insertRow(DbTool &dst, const QString &table, const Columns &cols, const Recordset &source,
               const QString &skip = {}, const QVariant &id = {})
{
    QList<SqlName> names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < cols.size(); ++i) {
        if (!cols[i])
            continue;
        const QString field = source.FieldName(i).toLower();
        if (!skip.isEmpty() && field == skip)
            continue;
        names.append(*cols[i]);
        marks.append(QStringLiteral("?"));
        values.append(id.isValid() && field == QLatin1String("id") ? id : source.CurrentRow().at(i));
    }
    // An ID the source lacks goes into the engine's own spelling of the column, unquoted.
    QString columns = quotedList(names);
    if (id.isValid() && !source.HasField(QStringLiteral("ID"))) {
        columns += SqlName::Fill(columns.isEmpty() ? QStringLiteral("%1") : QStringLiteral(",%1"), {SqlName::Checked(QStringLiteral("ID"))});
        marks.append(QStringLiteral("?"));
        values.append(id);
    }
    if (!dst.Execute(SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {SqlName::Checked(table)}) + columns
                         + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                     values))
        failWith(dst.LastError());
}

// One definition of the source file into the system database: the master row is written over
// the system's row with the same key (or added), the system's detail rows of that key are
// replaced by the source's. Columns the system tables lack are left out.
void copyDefinition(DbTool &src, DbTool &dst, const QVariant &key, const QString &master, const QString &detail,
                    const QString &keyColumn)
{
    const SqlName masterName = SqlName::Checked(master);
    const SqlName detailName = SqlName::Checked(detail);
    const SqlName masterKey = SqlName::Checked(keyColumn == QLatin1String("ObjID") ? QStringLiteral("ID") : keyColumn);
    const SqlName detailKey = SqlName::Checked(keyColumn);
    auto srcMaster = openOrFail(src, SqlName::Fill(QStringLiteral("Select * From %1 Where %2 = ?"), {masterName, masterKey}), {key});
    if (srcMaster->IsEOF())
        return;
    const Columns cols = matchColumns(dst, master, *srcMaster);
    const QVariant present = dst.Scalar(SqlName::Fill(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?"), {masterName, masterKey}), {key});
    if (!present.isValid())
        failWith(dst.LastError());
    if (present.toInt() == 0) {
        insertRow(dst, master, cols, *srcMaster);
    } else {
        QList<SqlName> sets;
        QVariantList values;
        for (int i = 0; i < cols.size(); ++i) {
            if (!cols[i])
                continue;
            sets.append(*cols[i]);
            values.append(srcMaster->CurrentRow().at(i));
        }
        values.append(key);
        if (!sets.isEmpty()
            && !dst.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {masterName}) + quotedList(sets, QStringLiteral("\"%1\" = ?"))
                                + SqlName::Fill(QStringLiteral(" WHERE %1 = ?"), {masterKey}),
                            values))
            failWith(dst.LastError());
    }

    if (!dst.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE %2 = ?"), {detailName, detailKey}), {key}))
        failWith(dst.LastError());
    if (!src.HasTable(detail))
        return;
    auto srcDetail = openOrFail(src, SqlName::Fill(QStringLiteral("Select * From %1 Where %2 = ?"), {detailName, detailKey}), {key});
    const Columns detailCols = matchColumns(dst, detail, *srcDetail);
    // Grid columns are numbered by their table; the other detail rows take IDs above the
    // system's highest, since the source's IDs may belong to other definitions here.
    const bool autoId = detail == QLatin1String("GridDisp");
    int nextId = autoId ? 0 : mdlIndex::GetNewID(dst, detail);
    for (; !srcDetail->IsEOF(); srcDetail->MoveNext()) {
        if (autoId)
            insertRow(dst, detail, detailCols, *srcDetail, QStringLiteral("id"));
        else
            insertRow(dst, detail, detailCols, *srcDetail, QString(), nextId++);
    }
}

struct Definition {
    const char *master;
    const char *key;
    const char *detail;
    const char *keyColumn;
};
constexpr Definition kDefinitions[] = {
    {"GridList", "GridType", "GridDisp", "GridType"},
    {"OrderList", "ID", "OrderField", "ObjID"},
    {"DBTblList", "ID", "DBTblField", "ObjID"},
};

void copyAllDefinitions(DbTool &src, DbTool &dst)
{
    for (const Definition &d : kDefinitions) {
        const QString master = QString::fromLatin1(d.master);
        // A source file may hold only some kinds of definitions.
        if (!src.HasTable(master))
            continue;
        auto list = openOrFail(src, SqlName::Fill(QStringLiteral("Select * From %1"), {SqlName::Checked(master)}));
        for (; !list->IsEOF(); list->MoveNext())
            copyDefinition(src, dst, list->Value(QString::fromLatin1(d.key)), master, QString::fromLatin1(d.detail),
                           QString::fromLatin1(d.keyColumn));
    }
}

// Empties `table` of `dst` and copies every row of `source` (read from its first row) into it
// with the shared copy routine; the copy must bring every row, or CopyFailed is thrown.
void replaceRows(DbTool &dst, const QString &table, Recordset &source, const QString &emptySelect,
                 const QString &progressText)
{
    if (!DBAdoDelTable(dst, table))
        failWith(dst.LastError());
    auto target = openOrFail(dst, emptySelect);
    Progress::On(progressText);
    const int expected = source.RecordCount();
    CopyRsToRs(source, *target);
    // The copy routine passes over rows it cannot save; here a short copy is a failed copy.
    const QVariant n = dst.Scalar(SqlName::Fill(QStringLiteral("SELECT count(*) FROM %1"), {SqlName::Checked(table)}));
    if (!n.isValid() || n.toInt() != expected)
        failWith(dst.LastError().isEmpty()
                     ? QStringLiteral("%1: %2/%3").arg(table).arg(n.toInt()).arg(expected)
                     : dst.LastError());
}

std::unique_ptr<DbTool> openNewSet(const QString &source, const QString &user, const QString &dbName)
{
    auto db = std::make_unique<DbTool>();
    if (glngDBType == 1) {
        db->DBType = DbTool::PostgreSQL;
        db->Source = source;
        db->DatabaseName = dbName;
        db->User = user;
        db->Password = gstrDBPwd;
    } else {
        db->DBType = DbTool::SQLite;
        db->Source = source;
        db->Password = AccountSetPassword;
    }
    db->Open();
    return db;
}

} // namespace

void RegisterAccountSetSteps(LateInitStep gridLayouts)
{
    SetLateInitSteps(&DBSysInit, gridLayouts);
}

void DBSysInit()
{
    if (!gDbSys)
        return;
    try {
        auto info = gDbSys->OpenRecordset(QStringLiteral("Select * From SysInfo"));
        if (!info)
            return;
        const double done = info->IsEOF() ? 0 : vb::Val(info->Text(QStringLiteral("ValueF")));
        if (done == 1)
            return;
        ui::BusyScope wait;
        // The parent-folder layout runs on the installed definitions: nothing to copy there.
        if (glngRunInfo == 1)
            return;
        const QString path = QDir(DataFolder()).filePath(gstrDftCfgFile);
        if (gstrDftCfgFile.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return;
        DbTool src;
        src.Source = path;
        src.Password = AccountSetPassword;
        if (!src.Open())
            return;
        Transaction t(*gDbSys);
        if (!t.IsActive())
            failWith(gDbSys->LastError());
        copyAllDefinitions(src, *gDbSys);
        if (!gDbSys->Execute(QStringLiteral("Update SysInfo Set ValueF=1")) || !t.Commit())
            failWith(gDbSys->LastError());
    } catch (const CopyFailed &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBSysInit"), QString(), 0, e.Text);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBSysInit"), QString(), e.Number, e.Text);
    }
}

bool DBUpdateTableSysToAdo(DbTool &source, const QString &table)
{
    const std::optional<SqlName> name = SqlName::From(table);
    if (!gDbData || !name)
        return false;
    try {
        // Both tables must be there before anything is removed.
        if (!source.HasTable(table) || !gDbData->HasTable(table))
            return false;
        auto rows = source.OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1"), {*name}));
        if (!rows)
            return false;
        Transaction t(*gDbData);
        if (!t.IsActive())
            failWith(gDbData->LastError());
        replaceRows(*gDbData, table, *rows, SqlName::Fill(QStringLiteral("Select * From %1"), {*name}), QStringLiteral("开始更新数据库配置"));
        if (!t.Commit())
            failWith(gDbData->LastError());
        return true;
    } catch (const CopyFailed &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBUpdateTableSysToAdo"), QString(), 0, e.Text);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBUpdateTableSysToAdo"), QString(), e.Number, e.Text);
    }
    return false;
}

bool DBInitMtl(const QString &source, const QString &user, const QString &dbName, QString *error)
{
    bool ok = false;
    try {
        auto db = openNewSet(source, user, dbName);
        if (!db->IsOpen()) {
            if (error)
                *error = db->LastError();
        } else if (!db->Execute(QStringLiteral("Update Sys_Info Set Cont='' Where Code='Mobile'"))
                   // A new set starts with one warehouse, so that its first bill has one to name.
                   || !db->Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Code, Name, OrderNo) SELECT 1, '01', '主仓库', 1"
                                                  " WHERE NOT EXISTS (SELECT 1 FROM JXC_CK)"))) {
            if (error)
                *error = db->LastError();
            mdlFile::WriteErrLog(kModule, QStringLiteral("DBInitMtl"), QString(), 0, db->LastError());
        } else {
            db->Close();
            ok = true;
            DBCopyMtl(source, user, dbName);
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBInitMtl"), QString(), e.Number, e.Text);
        if (error)
            *error = e.Text;
        ok = false;
    }
    ui::Say().Busy(false);
    return ok;
}

bool DBCopyMtl(const QString &source, const QString &user, const QString &dbName)
{
    ui::BusyScope wait;
    try {
        const QString path = QDir(DataFolder()).filePath(gstrDftDBMtlFile);
        if (gstrDftDBMtlFile.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return false;
        DbTool library;
        library.Source = path;
        library.Password = AccountSetPassword;
        if (!library.Open())
            return false;
        auto set = openNewSet(source, user, dbName);
        if (!set->IsOpen())
            return false;

        const QString groups = QStringLiteral("Pub_CJGroup");
        const QString goods = QStringLiteral("Pub_CJB");
        // A library without both tables is no goods library; the set keeps what it has.
        if (!library.HasTable(groups) || !library.HasTable(goods)) {
            mdlFile::WriteErrLog(kModule, QStringLiteral("DBInitMtl"),
                                 source + QStringLiteral("无商品资料，不是一个正确的商品库"), 0,
                                 QStringLiteral("缺少商品分组或商品资料表"));
            return false;
        }
        if (!set->HasTable(groups) || !set->HasTable(goods)) {
            mdlFile::WriteErrLog(kModule, QStringLiteral("DBInitMtl"), source, 0,
                                 QStringLiteral("帐套中没有商品分组或商品资料表"));
            return false;
        }
        auto groupRows = openOrFail(library, QStringLiteral("Select * From Pub_CJGroup"));
        auto goodsRows = openOrFail(library, QStringLiteral("Select * From Pub_CJB"));

        Transaction t(*set);
        if (!t.IsActive())
            failWith(set->LastError());
        replaceRows(*set, groups, *groupRows, QStringLiteral("Select * From Pub_CJGroup Where 1=-1"),
                    QStringLiteral("开始导入分组信息"));
        replaceRows(*set, goods, *goodsRows, QStringLiteral("Select * From Pub_CJB Where 1=-1"),
                    QStringLiteral("开始导入商品资料信息"));
        if (!t.Commit())
            failWith(set->LastError());
        return true;
    } catch (const CopyFailed &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBInitMtl"), QString(), 0, e.Text);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("DBInitMtl"), QString(), e.Number, e.Text);
    }
    return false;
}

} // namespace mdlSystem
