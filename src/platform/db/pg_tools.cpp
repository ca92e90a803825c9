/*
 * Runs PostgreSQL's own client programs as child processes to dump, list, script and restore
 * databases, and computes password verifiers without any program. Dump, RestoreData, Script and
 * ReadArchive build an argument list and hand it to run, which finds the program, supplies the
 * password, enforces TimeoutSeconds and leaves the reason for a failure in mLastError. ReadArchive
 * keeps each listing line whole in ArchiveEntry::Line, the form that pg_restore's --use-list
 * option reads; RestoreData and Script take such a list file.
 */
#include "platform/db/pg_tools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QRandomGenerator>
#include <QVersionNumber>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Splits "host:port" / "host,port" the way DbTool does; a socket folder may carry ":port".
void splitHostPort(const QString &source, QString &host, QString &port)
{
    // "db1:5433" and "db1,5433" both give host "db1" and port "5433". The last separator counts,
    // and if what follows it is no positive number the whole text stays the host, with the port
    // empty.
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
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // for a quote would be doubled too and the quote would end the value. The name o'b becomes
    // dbname='o\'b'.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QStringLiteral("dbname='%1'").arg(v);
}

} // namespace

QString PgTools::ProgramPath(const QString &name)
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folder names are compared as version numbers, newest first: 16 comes before 9.6, which a
    // plain text order would reverse. A version folder without this program is passed over, and
    // the search path is the last resort; the result is empty when that fails too.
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

// Doubles inner quotes, so a"b becomes "a""b". The quoted name keeps its case on the server.
QString PgTools::QuoteIdent(const QString &name)
{
    QString v = name;
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// Options for empty members are left out, and libpq then falls back on its own defaults and
// environment variables.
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

// True only when the program started, ended in time and returned 0; *output is filled in that case
// alone. A reader gets standard output line by line and answers false to stop. Such a stop returns
// false with an empty mLastError, which is how a caller tells its own stop from a failure of the
// program.
bool PgTools::run(const QString &program, const QStringList &args, QByteArray *output,
                  const std::function<bool(const QByteArray &line)> &reader)
{
    mLastError.clear();
    const QString path = ProgramPath(program);
    if (path.isEmpty()) {
        mLastError = QStringLiteral("找不到程序 ") + program;
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment because command-line arguments show in the
    // system's process list.
    if (!Password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), Password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // A program that ends, however it ends, takes the client program with it: a restore must not
    // go on writing into the server after nobody is left to finish or undo it.
    const pid_t parent = ::getpid();
    p.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between the fork and the prctl call, the death signal would not come
        // any more; the changed parent id reveals that, and the child leaves before the program is
        // started.
        if (::getppid() != parent)
            ::_exit(127);
    });
    // Only the error channel matters unless the caller reads the output.
    if (!output && !reader)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start(path, args);
    if (!p.waitForStarted()) {
        mLastError = program + QStringLiteral(" 无法启动：") + p.errorString();
        return false;
    }
    if (reader) {
        // Line by line as it comes, so an archive of any size is read in little memory.
        QElapsedTimer clock;
        clock.start();
        bool stopped = false;
        const auto readLines = [&] {
            // canReadLine wants a complete line, so the last character that readLines chops off is
            // the newline. A partial line stays in the buffer until the rest of it arrives.
            while (!stopped && p.canReadLine()) {
                QByteArray line = p.readLine();
                line.chop(1);
                stopped = !reader(line);
            }
        };
        // Waiting at most a second at a time lets the limit be checked even while the program
        // prints nothing.
        while (!stopped && p.state() != QProcess::NotRunning && clock.elapsed() < TimeoutSeconds * 1000LL) {
            p.waitForReadyRead(1000);
            readLines();
        }
        if (!stopped) {
            // The remaining time is held at 0 or more because QProcess takes -1 as waiting without
            // limit. Lines that arrived with the program's end are read after it.
            p.waitForFinished(int(qMax<qint64>(0, TimeoutSeconds * 1000LL - clock.elapsed())));
            readLines();
            // What is left has no newline at its end, so it goes to the reader as it is, without
            // the chop.
            const QByteArray rest = p.readAll();
            if (!stopped && !rest.isEmpty())
                stopped = !reader(rest);
        }
        if (stopped || p.state() != QProcess::NotRunning) {
            // The kill is followed by a wait so that the child is gone before p is destroyed. When
            // the reader stopped on the last lines of a program already finished, both calls have
            // nothing to do.
            p.kill();
            p.waitForFinished();
            mLastError = stopped ? QString() : program + QStringLiteral(" 超时（%1 秒）").arg(TimeoutSeconds);
            return false;
        }
    } else if (!p.waitForFinished(TimeoutSeconds * 1000)) {
        p.kill();
        p.waitForFinished();
        mLastError = program + QStringLiteral(" 超时（%1 秒）").arg(TimeoutSeconds);
        return false;
    }
    const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    // Checked before the exit code, which has a meaning only after a normal exit.
    if (p.exitStatus() != QProcess::NormalExit) {
        mLastError = program + QStringLiteral(" 异常终止") + (err.isEmpty() ? QString() : QStringLiteral("：") + err);
        return false;
    }
    if (p.exitCode() != 0) {
        // The program's own message is preferred; the exit code is reported when it wrote none.
        mLastError = err.isEmpty() ? program + QStringLiteral(" 失败，退出码 %1").arg(p.exitCode()) : err;
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

// Needs a server connection, unlike ReadArchive and Script, which work from the archive file
// alone.
bool PgTools::Dump(const QString &database, const QString &file)
{
    QStringList args = serverArgs();
    args << QStringLiteral("--format=custom") << QStringLiteral("--file=") + QFileInfo(file).absoluteFilePath()
         << QStringLiteral("--dbname=") + dbNameConnInfo(database);
    return run(QStringLiteral("pg_dump"), args);
}

// Shared by RestoreData and Script, so with dataOnly set the script a reader sees is made with the
// same selection and options as the restore. Stopping at the first error inside a single
// transaction means a failed restore leaves none of its rows behind.
QStringList PgTools::dataArgs(const QString &listFile, bool dataOnly)
{
    // The objects belong to the restoring user; roles and grants of the server the archive came
    // from need not exist here.
    QStringList args{QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                     QStringLiteral("--single-transaction"),
                     QStringLiteral("--use-list=") + QFileInfo(listFile).absoluteFilePath()};
    if (dataOnly)
        args << QStringLiteral("--data-only");
    return args;
}

bool PgTools::RestoreData(const QString &database, const QString &file, const QString &listFile)
{
    QStringList args = serverArgs();
    // The absolute path starts with a slash, so a file name that begins with a dash is not taken
    // for an option.
    args << dataArgs(listFile, true) << QStringLiteral("--dbname=") + dbNameConnInfo(database)
         << QFileInfo(file).absoluteFilePath();
    return run(QStringLiteral("pg_restore"), args);
}

bool PgTools::Script(const QString &file, const QString &listFile, bool dataOnly,
                     const std::function<bool(const QByteArray &line)> &reader)
{
    QStringList args = dataArgs(listFile, dataOnly);
    // A dash as the file sends the SQL to standard output, where run passes it to the reader; with
    // no --dbname given, pg_restore connects to no server.
    args << QStringLiteral("--file=-") << QFileInfo(file).absoluteFilePath();
    return run(QStringLiteral("pg_restore"), args, nullptr, reader);
}

// Gives the text PostgreSQL stores for a SCRAM password, so the password itself need not appear in
// the SQL that sets it. The salt is new on each call: the same password gives a different verifier
// every time, and two verifiers cannot be compared to see whether the passwords match.
QString PgTools::PasswordVerifier(const QString &password)
{
    // RFC 5802 / RFC 7677, as the server's own client library computes it.
    constexpr int iterations = 4096;
    QByteArray salt(16, Qt::Uninitialized);
    // fillRange counts in 32-bit words: 16 bytes are 4 words, and a salt size that is no multiple
    // of 4 would leave its last bytes unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QByteArray salted =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    // The label is the message and the salted password the key; swapped, the result would not
    // match what a client computes at login.
    const QByteArray clientKey =
        QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey =
        QMessageAuthenticationCode::hash("Server Key", salted, QCryptographicHash::Sha256);
    // The order is fixed by the server: iterations and salt, then the stored key and the server
    // key, with the three byte strings in Base64.
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

// Either pointer may be null when the caller does not want that part. New entries are appended, so
// a list that already holds some keeps them.
bool PgTools::ReadArchive(const QString &file, QList<ArchiveEntry> *entries, QString *database)
{
    if (!QFileInfo(file).isFile()) {
        mLastError = QStringLiteral("备份文件不存在：") + file;
        return false;
    }
    QByteArray listing;
    if (!run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QFileInfo(file).absoluteFilePath()}, &listing))
        return false;
    if (database) {
        // The header names the database the archive was made of: ";     dbname: <name>".
        static const QRegularExpression dbLine(QStringLiteral("^;\\s+dbname: (.*)$"), QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = dbLine.match(QString::fromUtf8(listing));
        *database = m.hasMatch() ? m.captured(1).trimmed() : QString();
    }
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
        // For "215; 0 16385 TABLE DATA public my table bob" the Id is 215, the loop below drops
        // "0" and "16385", the kind is "TABLE DATA", the schema "public" and the name "my table".
        // A line without "; " gets Id 0 and no other parts.
        e.Id = semi < 0 ? 0 : line.left(semi).toInt();
        QString rest = semi < 0 ? QString() : line.mid(semi + 2);
        for (int skip = 0; skip < 2 && !rest.isEmpty(); ++skip) {
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            rest = space < 0 ? QString() : rest.mid(space + 1);
        }
        for (const QString &kind : kinds) {
            // The blank after the kind makes it match whole words. A kind not in the list leaves
            // Kind, Schema and Name empty.
            if (rest.startsWith(kind + QLatin1Char(' '))) {
                e.Kind = kind;
                rest = rest.mid(kind.size() + 1);
                break;
            }
        }
        if (!e.Kind.isEmpty()) {
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            // The schema ends at the first blank, while the name may hold blanks itself, so the
            // name is found by taking the owner off the end.
            e.Schema = space < 0 ? rest : rest.left(space);
            QString tail = space < 0 ? QString() : rest.mid(space + 1);
            // Without an owner the line ends in a blank; otherwise the last word is the owner.
            if (tail.endsWith(QLatin1Char(' ')))
                tail.chop(1);
            else
                tail = tail.left(qMax<qsizetype>(0, tail.lastIndexOf(QLatin1Char(' '))));
            e.Name = tail;
        }
        // Lines that could not be taken apart are added as well, with Line filled, so the caller
        // sees every object of the archive.
        entries->append(e);
    }
    return true;
}
