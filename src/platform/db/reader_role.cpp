#include "platform/db/reader_role.h"

#include "platform/db/dbtool.h"
#include "platform/db/pg_tools.h"
#include "platform/db/unprepared.h"

#include <QRandomGenerator>
#include <QStringList>

#include <libpq-fe.h>
#include <memory>

namespace ReaderRole {

namespace {

// PostgreSQL's longest name, in bytes.
constexpr int kMaxIdentBytes = 63;

bool fail(DbTool &admin, QString *error)
{
    if (error)
        *error = admin.LastError();
    return false;
}

// The users' password hashes are no text's business: the role reads every column of Sys_Users
// but that one. The table's grant is taken back and given again column by column, each time the
// role is brought up to date (the grant on all tables gives the whole table back).
bool hidePasswords(DbTool &admin, const QString &role, QString *error)
{
    const auto columns = admin.OpenRecordset(
        QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass('sys_users') AND attnum > 0 "
                       "AND NOT attisdropped AND attname <> 'pwd' ORDER BY attnum"));
    if (!columns)
        return fail(admin, error);
    if (columns->IsEOF())
        return true; // no user table in this database
    QStringList names;
    for (; !columns->IsEOF(); columns->MoveNext())
        names << PgTools::QuoteIdent(columns->Text(QStringLiteral("attname")));
    if (!admin.Execute(QStringLiteral("REVOKE ALL ON sys_users FROM %1").arg(role))
        || !admin.Execute(QStringLiteral("GRANT SELECT (%1) ON sys_users TO %2").arg(names.join(QStringLiteral(", ")), role)))
        return fail(admin, error);
    return true;
}

} // namespace

QString Name(const QString &database)
{
    QString role = database;
    const QString tail = QStringLiteral("_reader");
    while (!role.isEmpty() && (role + tail).toUtf8().size() > kMaxIdentBytes)
        role.chop(1);
    return role + tail;
}

bool Create(DbTool &admin, QString *error)
{
    const QString role = Name(admin.DatabaseName);
    const QString quoted = PgTools::QuoteIdent(role);
    const QVariant exists = admin.Scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = CAST(? AS TEXT)"), {role});
    if (!exists.isValid())
        return fail(admin, error);
    if (exists.toInt() == 0
        && !admin.Execute(QStringLiteral("CREATE ROLE %1 NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                                         "NOREPLICATION NOBYPASSRLS").arg(quoted)))
        return fail(admin, error);
    // A role of that name made by someone else with more rights is not used.
    const QVariant more = admin.Scalar(
        QStringLiteral("SELECT count(*) FROM pg_roles r WHERE r.rolname = CAST(? AS TEXT) AND (r.rolsuper OR r.rolcreaterole "
                       "OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls "
                       "OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid))"),
        {role});
    if (!more.isValid())
        return fail(admin, error);
    if (more.toInt() != 0) {
        if (error)
            *error = QStringLiteral("只读查询角色%1拥有多余的权限，不能使用").arg(role);
        return false;
    }
    // Tables made later by the database's owner or by this user are readable too; the owner's
    // only when this user may act for it.
    const QVariant owner = admin.Scalar(
        QStringLiteral("SELECT CASE WHEN datdba <> (SELECT oid FROM pg_roles WHERE rolname = current_user) "
                       "AND pg_has_role(datdba, 'MEMBER') THEN pg_get_userbyid(datdba) ELSE '' END "
                       "FROM pg_database WHERE datname = current_database()"));
    if (!owner.isValid())
        return fail(admin, error);
    QStringList grants{
        QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(PgTools::QuoteIdent(admin.DatabaseName), quoted),
        QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(quoted),
        QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(quoted),
        QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO %1").arg(quoted)};
    if (!owner.toString().isEmpty())
        grants << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA public GRANT SELECT ON TABLES TO %2")
                      .arg(PgTools::QuoteIdent(owner.toString()), quoted);
    for (const QString &grant : grants)
        if (!admin.Execute(grant))
            return fail(admin, error);
    return hidePasswords(admin, quoted, error);
}

QByteArray NewPassword()
{
    static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QByteArray password(32, '\0');
    for (char &c : password)
        c = kChars[QRandomGenerator::system()->bounded(int(sizeof kChars - 1))];
    return password;
}

bool SetPassword(DbTool &admin, const QString &role, const QByteArray &password, QString *error)
{
    auto *conn = static_cast<PGconn *>(DbUnprepared::PgConnection(admin));
    if (!conn) {
        if (error)
            *error = QStringLiteral("数据库没有连接");
        return false;
    }
    // Hashed as the server's password_encryption asks.
    const std::unique_ptr<char, decltype(&PQfreemem)> hashed(
        PQencryptPasswordConn(conn, password.constData(), role.toUtf8().constData(), nullptr), &PQfreemem);
    if (!hashed) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        return false;
    }
    QString literal = QString::fromLatin1(hashed.get());
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!admin.Execute(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%2'").arg(PgTools::QuoteIdent(role), literal)))
        return fail(admin, error);
    return true;
}

} // namespace ReaderRole
