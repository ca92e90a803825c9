#pragma once
// The PostgreSQL client programs that back up and restore a server database: pg_dump writes a
// custom-format archive on this workstation, pg_restore reads one back. They run with an argument
// list, never through a shell; the password reaches them only through their environment
// (PGPASSWORD), never on a command line or in a log.

#include <QString>
#include <QStringList>

#include <functional>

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
    // Loads the table data of the archive entries named in `listFile` (lines "<id>; …" as
    // pg_restore --list writes them) into the existing `database`, in one transaction: on any
    // error nothing of it stays. Schema entries are never run.
    bool RestoreData(const QString &database, const QString &file, const QString &listFile);
    // The exact text RestoreData would send for the same archive and list, handed over line by
    // line (without the line end) as pg_restore writes it; nothing reaches a server. The reader
    // returns false to stop, which makes Script return false. `dataOnly` false gives the text of
    // the listed schema entries instead.
    bool Script(const QString &file, const QString &listFile, bool dataOnly,
                const std::function<bool(const QByteArray &line)> &reader);

    // One entry of an archive's table of contents: its kind ("TABLE", "TABLE DATA", "FUNCTION"…),
    // schema ("-" when it has none) and name (a constraint's name is "table constraint").
    struct ArchiveEntry {
        int Id = 0;  // the archive's number of the entry, as a list file names it
        QString Kind;
        QString Schema;
        QString Name;
        QString Line; // the whole line, to name a refused entry
    };
    // Reads the archive's table of contents: false when the file is no readable archive. An entry
    // of a kind this reader does not know keeps its kind empty.
    // `database` receives the name of the database the archive was made of.
    bool ReadArchive(const QString &file, QList<ArchiveEntry> *entries = nullptr, QString *database = nullptr);

    // What the server stores for a role's `password`: a SCRAM-SHA-256 verifier, so that setting a
    // password never sends it in clear (a server that logs statements logs only the verifier).
    static QString PasswordVerifier(const QString &password);

    // The text of the last failure ("" after a success).
    QString LastError() const { return mLastError; }

    // The full path of a client program: from the newest /usr/lib/postgresql/*/bin, otherwise
    // from PATH; "" when it is nowhere.
    static QString ProgramPath(const QString &name);
    // An identifier as SQL text: "name" with inner quotes doubled.
    static QString QuoteIdent(const QString &name);

private:
    bool run(const QString &program, const QStringList &args, QByteArray *output = nullptr,
             const std::function<bool(const QByteArray &line)> &reader = {});
    QStringList serverArgs() const;
    static QStringList dataArgs(const QString &listFile, bool dataOnly);

    QString mLastError;
};
