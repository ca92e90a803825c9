#pragma once
// What a restore of a server account set may take from a backup archive: only the rows of the
// account set's own tables. The schema of a restored set is made by the program's own schema
// steps; the archive's schema entries are never run, and an archive whose entries are anything
// but the plain schema and table data of an account set is refused whole.

#include <QString>
#include <QStringList>

namespace mdlSystem {

struct ServerArchivePlan {
    // The database the archive was made of, as its header names it.
    QString SourceDatabase;
    // The schema steps the backed-up set had taken, in the order the program applies them.
    QStringList Steps;
    // The archive's numbers of the table-data entries to load.
    QList<int> DataEntries;
};

// Checks the archive `file` without a server: the text of every entry that pg_restore would send
// (definitions, copy statements, the header's settings), the table and columns of each copy
// statement against the account-set template, and the set's schema steps. "" when it may be
// restored (the plan filled in), otherwise why not, in words for the user.
QString CheckServerArchive(const QString &file, ServerArchivePlan &plan);

// Whether `sql` is one SQL statement ending in ";" and nothing after it (quotes, dollar quotes and
// comments taken into account).
bool IsSingleStatement(const QString &sql);

} // namespace mdlSystem
