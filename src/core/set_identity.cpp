#include "core/set_identity.h"

#include "core/set_objects.h"
#include "core/template_data.h"
#include "platform/db/db_row.h"
#include "platform/db/dbtool.h"
#include "platform/db/schema.h"
#include "platform/db/sql_name.h"

#include <QHash>
#include <QMap>
#include <QMutex>

#include <algorithm>

namespace mdlSystem {

namespace {
const QString kFirstStep = QStringLiteral("acct-01-core.sql");
const QString kForeign = QStringLiteral("帐套含有不属于本程序的数据库对象或定义：");

// How many missing tables or columns a message names before it only counts the rest.
constexpr qsizetype kNamedMissing = 5;

// What the schema steps make: table name -> its column names, and every table, view, index and
// trigger as the engine keeps it.
struct SetShape {
    QMap<QString, QStringList> columns;
    QList<SetObject> objects;
};

// The rows of a SQLite database's schema table.
bool readObjects(DbTool &db, QList<SetObject> *out)
{
    return db.ReadValues(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"), {},
                         [out](const DbRow &row) {
                             out->append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                          row.value(3).toString()});
                             return true;
                         });
}

// The tables, columns and schema objects an account set has after exactly `steps`, in a scratch
// database made from those steps. A set records every step it took; each step was written on top
// of the ones named before it that had landed, and a set that took a step had taken all of those,
// so the steps a set records always make a database of their own. Made once per list of steps.
bool ShapeAfterSteps(const QStringList &steps, SetShape *shape, QString *error)
{
    static QMutex mutex;
    static QHash<QString, SetShape> made;
    const QMutexLocker lock(&mutex);
    const QString key = steps.join(QLatin1Char('\n'));
    if (const auto it = made.constFind(key); it != made.cend()) {
        *shape = *it;
        return true;
    }
    QList<Schema::Script> scripts;
    for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct"))) {
        if (steps.contains(script.Name))
            scripts << script;
    }
    DbTool scratch;
    scratch.Source = QStringLiteral(":memory:");
    scratch.CreateIfMissing = true;
    if (!scratch.Open()) {
        *error = scratch.LastError();
        return false;
    }
    if (!Schema::Apply(scratch, scripts, error))
        return false;
    SetShape out;
    const bool read = scratch.ReadValues(
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                       "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, p.cid"),
        {}, [&out](const DbRow &row) {
            out.columns[row.value(0).toString()] << row.value(1).toString();
            return true;
        });
    if (!read || !readObjects(scratch, &out.objects)) {
        *error = scratch.LastError();
        return false;
    }
    made.insert(key, out);
    *shape = out;
    return true;
}

// "A、B、C等12个" of what is missing.
QString NameMissing(const QStringList &missing)
{
    QString text = missing.mid(0, kNamedMissing).join(QStringLiteral("、"));
    if (missing.size() > kNamedMissing)
        text += QStringLiteral("等%1个").arg(missing.size());
    return text;
}
} // namespace

QStringList AccountSetCoreTables()
{
    return {QStringLiteral("Sys_DBInfo"),  QStringLiteral("Pub_ParmSet"),    QStringLiteral("Sys_Users"),
            QStringLiteral("Sys_UGroup"),  QStringLiteral("Sys_PermGroup"),  QStringLiteral("Sys_Roles"),
            QStringLiteral("Sys_Permission"), QStringLiteral("Sys_Log"),     QStringLiteral("Sys_Info")};
}

QString CheckSetIdentity(DbTool &db)
{
    if (!db.HasTable(QStringLiteral("SchemaMigration")))
        return QStringLiteral("没有本程序的帐套标识");
    auto steps = db.OpenRecordset(QStringLiteral("SELECT Name FROM SchemaMigration"));
    if (!steps)
        return db.LastError();
    QStringList known;
    for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct")))
        known << script.Name;
    bool first = false;
    for (; !steps->IsEOF(); steps->MoveNext()) {
        const QString name = steps->Text(QStringLiteral("Name"));
        if (name == kFirstStep)
            first = true;
        else if (!known.contains(name))
            return QStringLiteral("帐套的版本比本程序新（%1），请先升级程序").arg(name);
    }
    if (!first)
        return QStringLiteral("没有本程序的帐套标识");

    for (const QString &table : AccountSetCoreTables()) {
        if (!db.HasTable(table))
            return QStringLiteral("缺少帐套的数据表%1").arg(table);
    }
    const QVariant version = db.Scalar(QStringLiteral("SELECT max(DBVer) FROM Sys_DBInfo"));
    if (!version.isValid() || version.isNull())
        return QStringLiteral("没有帐套的版本信息");
    const int ver = version.toInt();
    if (ver < 1)
        return QStringLiteral("帐套的版本信息无效");
    if (ver > kMaxDBVer)
        return QStringLiteral("帐套的版本（%1）比本程序新，请先升级程序").arg(ver);
    return {};
}

QString CheckSetSchema(DbTool &db)
{
    SetShape shape;
    QString error;
    if (!ShapeAfterSteps(Schema::Applied(db), &shape, &error))
        return QStringLiteral("无法检查帐套的数据结构：") + error;
    QStringList tables;
    QStringList columns;
    for (auto it = shape.columns.cbegin(); it != shape.columns.cend(); ++it) {
        if (!db.HasTable(it.key())) {
            tables << it.key();
            continue;
        }
        QStringList has = db.Columns(it.key());
        for (QString &column : has)
            column = column.toLower();
        for (const QString &column : it.value()) {
            if (!has.contains(column.toLower()))
                columns << it.key() + QLatin1Char('.') + column;
        }
    }
    if (tables.isEmpty() && columns.isEmpty())
        return {};
    QStringList parts;
    if (!tables.isEmpty())
        parts << QStringLiteral("缺少数据表") + NameMissing(tables);
    if (!columns.isEmpty())
        parts << QStringLiteral("缺少字段") + NameMissing(columns);
    return QStringLiteral("帐套的数据结构不完整，") + parts.join(QStringLiteral("；"));
}

QString CheckSetObjects(DbTool &db)
{
    SetShape shape;
    QString error;
    if (!ShapeAfterSteps(Schema::Applied(db), &shape, &error))
        return QStringLiteral("无法检查帐套的数据结构：") + error;
    QList<SetObject> objects;
    if (!readObjects(db, &objects))
        return QStringLiteral("无法检查帐套的数据结构：") + db.LastError();
    const QStringList foreign = ForeignSetObjects(objects, shape.objects);
    if (foreign.isEmpty())
        return {};
    return kForeign + NameMissing(foreign);
}

QString CheckSetLogin(DbTool &db)
{
    const auto empty = [&db](const QString &table) {
        const QVariant any = db.Scalar(SqlName::Fill(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1) AS t"),
                                                     {SqlName::Checked(table)}));
        return !any.isValid() || any.toInt() == 0;
    };
    const struct {
        const char *table;
        const char *what;
    } needed[] = {
        {"Sys_Users", "用户表"},
        {"Sys_Roles", "命令表"},
        {"Sys_Permission", "权限表"},
        {"Pub_ParmSet", "系统参数表"},
    };
    for (const auto &n : needed) {
        const QString table = QString::fromLatin1(n.table);
        if (empty(table))
            return QStringLiteral("帐套的%1%2是空的，无法登录和使用").arg(QString::fromUtf8(n.what), table);
    }
    // An administrator holds operation 1 of user settings (1073) and of operator management
    // (1249), under his own rights, a template user's or his permission group's, and has a
    // password he can log in with: none yet (the first login sets it) or a hash of one.
    const QVariant admins = db.Scalar(QStringLiteral(
        "SELECT count(*) FROM Sys_Users AS U WHERE COALESCE(U.IsGroup, 0) = 0"
        " AND (trim(COALESCE(U.Pwd, '')) = '' OR U.Pwd LIKE '$argon2id$%')"
        " AND 2 = (SELECT count(DISTINCT R.Code) FROM Sys_Roles AS R JOIN Sys_Permission AS P ON P.RoleID = R.ID"
        " WHERE R.Code IN (1073, 1249) AND substr(P.PermString, 1, 1) = 'A'"
        " AND P.UserID IN (U.ID, COALESCE(U.UserAuthID, 0), COALESCE(U.PermID, 0)))"));
    if (!admins.isValid())
        return QStringLiteral("无法检查帐套的用户：") + db.LastError();
    if (admins.toInt() == 0)
        return QStringLiteral("帐套的用户表Sys_Users中没有能登录的管理员（具有【用户设置】和【操作员管理】权限的用户）");
    return {};
}

SetFileFault CheckSetFile(DbTool &db, QString *why)
{
    const QVariant check = db.Scalar(QStringLiteral("PRAGMA quick_check"));
    if (check.toString() != QLatin1String("ok")) {
        *why = check.isValid() && !check.toString().isEmpty() ? check.toString() : db.LastError();
        return SetFileFault::Damaged;
    }
    // Nothing of the file is read through a module's code, not even its identity.
    QList<SetObject> objects;
    if (!readObjects(db, &objects)) {
        *why = db.LastError();
        return SetFileFault::Damaged;
    }
    if (const QStringList modules = SetModuleTables(objects); !modules.isEmpty()) {
        *why = kForeign + NameMissing(modules);
        return SetFileFault::NotSet;
    }
    for (QString (*step)(DbTool &) : {&CheckSetIdentity, &CheckSetSchema, &CheckSetObjects, &CheckSetLogin}) {
        *why = step(db);
        if (!why->isEmpty())
            return SetFileFault::NotSet;
    }
    return SetFileFault::None;
}

bool UpgradeAccountSet(DbTool &db, QString *error)
{
    if (!CheckSetIdentity(db).isEmpty())
        return true;
    const QList<Schema::Script> scripts = TemplateData::Scripts(QStringLiteral("acct"));
    const QStringList done = Schema::Applied(db);
    const bool missing = std::any_of(scripts.cbegin(), scripts.cend(),
                                     [&done](const Schema::Script &s) { return !done.contains(s.Name); });
    return !missing || TemplateData::Upgrade(db, QStringLiteral("acct"), error);
}

} // namespace mdlSystem
