#pragma once
// The PostgreSQL client programs that back up and restore a server database: pg_dump writes a
// custom-format archive on this workstation, pg_restore reads one back. They run with an argument
// list, never through a shell; the password reaches them only through their environment
// (PGPASSWORD), never on a command line or in a log.

#include <QString>
#include <QStringList>

class PgTools
{
public:
    // The server, as DbTool spells it: a host name, "host:port", "host,port" or a Unix socket
    // folder with an optional ":port" (empty takes the PGHOST/PGPORT environment).
    QString Source;
    QString User;
    QString Password;
    // How long one program may run before it is stopped.
    int TimeoutSeconds = 600;

    // Writes the archive of `database` to `file` (an existing file is overwritten).
    bool Dump(const QString &database, const QString &file);
    // Restores the archive into the existing, empty `database` in one transaction: on any
    // error nothing of it stays. With a role, the restore runs as that role (SET ROLE), so the
    // archive's statements have its rights only, and its objects belong to it.
    bool Restore(const QString &database, const QString &file, const QString &role = {});

    // One entry of an archive's table of contents: its kind ("TABLE", "TABLE DATA", "FUNCTION"…),
    // schema ("-" when it has none) and name (a constraint's name is "table constraint").
    struct ArchiveEntry {
        QString Kind;
        QString Schema;
        QString Name;
        QString Line; // the whole line, to name a refused entry
    };
    // Reads the archive's table of contents: false when the file is no readable archive. An entry
    // of a kind this reader does not know keeps its kind empty.
    bool ReadArchive(const QString &file, QList<ArchiveEntry> *entries = nullptr);

    // The text of the last failure ("" after a success).
    QString LastError() const { return mLastError; }

    // The full path of a client program: from the newest /usr/lib/postgresql/*/bin, otherwise
    // from PATH; "" when it is nowhere.
    static QString ProgramPath(const QString &name);
    // An identifier as SQL text: "name" with inner quotes doubled.
    static QString QuoteIdent(const QString &name);

private:
    bool run(const QString &program, const QStringList &args, QByteArray *output = nullptr);
    QStringList serverArgs() const;

    QString mLastError;
};
