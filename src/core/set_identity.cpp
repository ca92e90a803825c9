#include "core/set_identity.h"

#include "core/template_data.h"
#include "platform/db/dbtool.h"

#include <algorithm>

namespace mdlSystem {

namespace {
const QString kFirstStep = QStringLiteral("acct-01-core.sql");
}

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
