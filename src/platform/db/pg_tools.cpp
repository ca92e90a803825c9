#include "platform/db/pg_tools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QVersionNumber>

#include <algorithm>

namespace {

// Splits "host:port" / "host,port" the way DbTool does; a socket folder may carry ":port".
void splitHostPort(const QString &source, QString &host, QString &port)
{
    host = source.trimmed();
    port.clear();
    const int sep = std::max(host.lastIndexOf(QLatin1Char(':')), host.lastIndexOf(QLatin1Char(',')));
    if (sep > 0) {
        bool ok = false;
        const int p = host.mid(sep + 1).toInt(&ok);
        if (ok && p > 0) {
            port = QString::number(p);
            host.truncate(sep);
        }
    }
}

// A database name as a connection string, so that a name containing "=" is never read as one.
QString dbNameConnInfo(const QString &database)
{
    QString v = database;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QStringLiteral("dbname='%1'").arg(v);
}

} // namespace

QString PgTools::ProgramPath(const QString &name)
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString &v : versions) {
        const QString path = root.filePath(v + QStringLiteral("/bin/") + name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QStandardPaths::findExecutable(name);
}

QString PgTools::QuoteIdent(const QString &name)
{
    QString v = name;
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QStringList PgTools::serverArgs() const
{
    QStringList args;
    QString host, port;
    splitHostPort(Source, host, port);
    if (!host.isEmpty())
        args << QStringLiteral("--host=") + host;
    if (!port.isEmpty())
        args << QStringLiteral("--port=") + port;
    if (!User.isEmpty())
        args << QStringLiteral("--username=") + User;
    // Never ask on a terminal: a wrong password fails at once.
    args << QStringLiteral("--no-password");
    return args;
}

bool PgTools::run(const QString &program, const QStringList &args, QByteArray *output)
{
    mLastError.clear();
    const QString path = ProgramPath(program);
    if (path.isEmpty()) {
        mLastError = QStringLiteral("找不到程序 ") + program;
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!Password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), Password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // Only the error channel matters unless the caller reads the output.
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start(path, args);
    if (!p.waitForStarted()) {
        mLastError = program + QStringLiteral(" 无法启动：") + p.errorString();
        return false;
    }
    if (!p.waitForFinished(TimeoutSeconds * 1000)) {
        p.kill();
        p.waitForFinished();
        mLastError = program + QStringLiteral(" 超时（%1 秒）").arg(TimeoutSeconds);
        return false;
    }
    const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit) {
        mLastError = program + QStringLiteral(" 异常终止") + (err.isEmpty() ? QString() : QStringLiteral("：") + err);
        return false;
    }
    if (p.exitCode() != 0) {
        mLastError = err.isEmpty() ? program + QStringLiteral(" 失败，退出码 %1").arg(p.exitCode()) : err;
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

bool PgTools::Dump(const QString &database, const QString &file)
{
    QStringList args = serverArgs();
    args << QStringLiteral("--format=custom") << QStringLiteral("--file=") + QFileInfo(file).absoluteFilePath()
         << QStringLiteral("--dbname=") + dbNameConnInfo(database);
    return run(QStringLiteral("pg_dump"), args);
}

bool PgTools::Restore(const QString &database, const QString &file, const QString &role)
{
    QStringList args = serverArgs();
    // The objects belong to the restoring user (or role); roles and grants of the server the
    // archive came from need not exist here.
    args << QStringLiteral("--no-owner") << QStringLiteral("--no-privileges") << QStringLiteral("--exit-on-error")
         << QStringLiteral("--single-transaction") << QStringLiteral("--dbname=") + dbNameConnInfo(database);
    if (!role.isEmpty())
        args << QStringLiteral("--role=") + role;
    args << QFileInfo(file).absoluteFilePath();
    return run(QStringLiteral("pg_restore"), args);
}

bool PgTools::ReadArchive(const QString &file, QList<ArchiveEntry> *entries)
{
    if (!QFileInfo(file).isFile()) {
        mLastError = QStringLiteral("备份文件不存在：") + file;
        return false;
    }
    QByteArray listing;
    if (!run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()}, &listing))
        return false;
    if (!entries)
        return true;
    // Longer kinds first, so "TABLE DATA" is not read as "TABLE".
    static const QStringList kinds = [] {
        QStringList k{"TABLE DATA", "TABLE", "INDEX", "FK CONSTRAINT", "CONSTRAINT", "CHECK CONSTRAINT",
                      "SEQUENCE OWNED BY", "SEQUENCE SET", "SEQUENCE", "DEFAULT ACL", "DEFAULT", "VIEW",
                      "MATERIALIZED VIEW DATA", "MATERIALIZED VIEW", "COLLATION", "EXTENSION", "COMMENT", "SCHEMA",
                      "ACL", "FUNCTION", "PROCEDURE", "AGGREGATE", "TRIGGER", "EVENT TRIGGER", "RULE", "POLICY",
                      "TYPE", "DOMAIN", "CAST", "OPERATOR", "LANGUAGE", "PROCEDURAL LANGUAGE", "FOREIGN TABLE",
                      "SERVER", "USER MAPPING", "PUBLICATION", "SUBSCRIPTION", "LARGE OBJECT", "BLOBS",
                      "ENCODING", "STDSTRINGS", "SEARCHPATH", "DATABASE", "DATABASE PROPERTIES"};
        std::sort(k.begin(), k.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return k;
    }();
    for (const QString &raw : QString::fromUtf8(listing).split(QLatin1Char('\n'))) {
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        ArchiveEntry e;
        e.Line = line;
        // "<id>; <table oid> <oid> <kind> <schema> <name> <owner>"; the owner may be empty.
        const qsizetype semi = line.indexOf(QLatin1String("; "));
        QString rest = semi < 0 ? QString() : line.mid(semi + 2);
        for (int skip = 0; skip < 2 && !rest.isEmpty(); ++skip) {
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            rest = space < 0 ? QString() : rest.mid(space + 1);
        }
        for (const QString &kind : kinds) {
            if (rest.startsWith(kind + QLatin1Char(' '))) {
                e.Kind = kind;
                rest = rest.mid(kind.size() + 1);
                break;
            }
        }
        if (!e.Kind.isEmpty()) {
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            e.Schema = space < 0 ? rest : rest.left(space);
            QString tail = space < 0 ? QString() : rest.mid(space + 1);
            // Without an owner the line ends in a blank; otherwise the last word is the owner.
            if (tail.endsWith(QLatin1Char(' ')))
                tail.chop(1);
            else
                tail = tail.left(qMax<qsizetype>(0, tail.lastIndexOf(QLatin1Char(' '))));
            e.Name = tail;
        }
        entries->append(e);
    }
    return true;
}
