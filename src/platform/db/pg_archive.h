#pragma once
// Reads the table of contents of a pg_dump custom-format archive straight from the file: every
// text pg_restore takes from it to send to a server (the header's version lines, each entry's
// definition and copy statement), so that a restore can check them before anything runs.

#include <QByteArray>
#include <QList>
#include <QString>

class PgArchive
{
public:
    struct Entry {
        int DumpId = 0;
        int HadDumper = 0;
        QByteArray TableOid, Oid, Tag, Desc;
        int Section = 0;
        QByteArray Defn, DropStmt, CopyStmt, Namespace, Tablespace, TableAm, Owner, WithOids;
        QList<QByteArray> Deps;
        int OffsetFlag = 0;
        qint64 Offset = 0;
        // Which strings were absent (NULL) rather than empty, by field order from TableOid on.
        quint32 NullMask = 0;
    };

    // False when the file is no custom-format archive of a version this reader knows; Error says why.
    bool Read(const QString &file);
    QString Error() const { return mError; }

    int VersionMajor = 0, VersionMinor = 0, VersionRev = 0;
    int IntSize = 0, OffSize = 0;
    QByteArray DatabaseName, ServerVersion, DumpVersion;
    // Where the table of contents starts and where the data after it starts.
    qint64 TocStart = 0, DataStart = 0;
    QList<Entry> Entries;

private:
    QString mError;
};
