/*
 * Walks the binary header and table of contents of a pg_dump custom-format file from its first
 * byte, in stored order; a field that is not kept is still read to reach the next one.
 * PgArchive::Read takes the integer and offset widths from the header before it uses them for what
 * follows. Reader remembers a failure, which lets Read test for damage at a few points instead of
 * after each field.
 */
#include "platform/db/pg_archive.h"

#include <QFile>

#include <limits>

namespace {

// Failure is sticky: once mOk is false, byte() reads no more and yields 0, so later calls give
// zeros and empty strings until the caller looks at ok().
class Reader
{
public:
    explicit Reader(QFile &f) : mFile(f) {}
    bool ok() const { return mOk; }
    int byte()
    {
        char c = 0;
        if (!mOk || mFile.read(&c, 1) != 1)
            mOk = false;
        return uchar(c);
    }
    // A sign byte, then intSize bytes, lowest first.
    qint64 integer(int size)
    {
        const int sign = byte();
        quint64 v = 0;
        for (int i = 0; i < size; ++i)
            v |= quint64(byte()) << (8 * i);
        // With size 4 the bytes 0, 44, 1, 0, 0 give sign 0 and 44 + 1 * 256 = 300. A magnitude
        // beyond int fails here, so the casts to int in Read lose nothing.
        if (v > quint64(std::numeric_limits<int>::max()))
            mOk = false;
        return sign ? -qint64(v) : qint64(v);
    }
    // A length, then the bytes; a negative length is an absent string.
    QByteArray string(int size, bool *isNull)
    {
        const qint64 len = integer(size);
        *isNull = len < 0;
        if (len <= 0 || !mOk)
            return {};
        // A damaged length is caught against the bytes left in the file before a buffer of that
        // size is asked for.
        if (len > mFile.size() - mFile.pos()) {
            mOk = false;
            return {};
        }
        const QByteArray b = mFile.read(len);
        if (b.size() != len)
            mOk = false;
        return b;
    }

private:
    QFile &mFile;
    bool mOk = true;
};

} // namespace

bool PgArchive::Read(const QString &file)
{
    Entries.clear();
    mError.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("无法读取备份文件：") + f.errorString();
        return false;
    }
    const auto fail = [this](const QString &why) {
        mError = why;
        return false;
    };
    if (f.read(5) != "PGDMP")
        return fail(QStringLiteral("备份文件不是PostgreSQL的备份"));
    Reader r(f);
    VersionMajor = r.byte();
    VersionMinor = r.byte();
    VersionRev = r.byte();
    // The versions of pg_dump 12 to 16.
    if (!r.ok() || VersionMajor != 1 || VersionMinor < 14 || VersionMinor > 15)
        return fail(QStringLiteral("备份文件的格式版本（%1.%2）不能恢复").arg(VersionMajor).arg(VersionMinor));
    IntSize = r.byte();
    OffSize = r.byte();
    const int format = r.byte();
    // Widths of at most 8 bytes keep the shifts by 8 * i below 64 bits.
    if (!r.ok() || IntSize < 1 || IntSize > 8 || OffSize < 1 || OffSize > 8 || format != 1)
        return fail(QStringLiteral("备份文件不是本程序的备份格式"));
    if (VersionMinor >= 15)
        r.byte(); // compression method
    else
        r.integer(IntSize); // compression level
    for (int i = 0; i < 7; ++i) // the time it was made
        r.integer(IntSize);
    bool isNull = false;
    DatabaseName = r.string(IntSize, &isNull);
    ServerVersion = r.string(IntSize, &isNull);
    DumpVersion = r.string(IntSize, &isNull);
    TocStart = f.pos();
    const qint64 count = r.integer(IntSize);
    if (!r.ok() || count < 0 || count > 1000000)
        return fail(QStringLiteral("备份文件已经损坏"));
    for (qint64 n = 0; n < count && r.ok(); ++n) {
        Entry e;
        e.DumpId = int(r.integer(IntSize));
        e.HadDumper = int(r.integer(IntSize));
        QByteArray *fields[] = {&e.TableOid, &e.Oid, &e.Tag, &e.Desc};
        int bit = 0;
        for (QByteArray *field : fields) {
            *field = r.string(IntSize, &isNull);
            // TableOid has bit 0 and Desc bit 3; Section takes none, so Defn goes on at bit 4 and
            // WithOids ends at bit 11.
            e.NullMask |= quint32(isNull) << bit++;
        }
        e.Section = int(r.integer(IntSize));
        QByteArray *more[] = {&e.Defn,       &e.DropStmt, &e.CopyStmt, &e.Namespace,
                              &e.Tablespace, &e.TableAm,  &e.Owner,    &e.WithOids};
        for (QByteArray *field : more) {
            *field = r.string(IntSize, &isNull);
            e.NullMask |= quint32(isNull) << bit++;
        }
        for (;;) {
            const QByteArray dep = r.string(IntSize, &isNull);
            // An absent string ends the list. After a failure string() reports an empty string,
            // not an absent one, so without the ok() test this loop would not end.
            if (isNull || !r.ok())
                break;
            e.Deps << dep;
        }
        e.OffsetFlag = r.byte();
        quint64 offset = 0;
        // Unlike integer(), the offset has no sign byte before it.
        for (int i = 0; i < OffSize; ++i)
            offset |= quint64(r.byte()) << (8 * i);
        e.Offset = qint64(offset);
        Entries << e;
    }
    // Entries may hold part of the table at this point, so callers must go by the return value.
    if (!r.ok())
        return fail(QStringLiteral("备份文件已经损坏"));
    DataStart = f.pos();
    return true;
}
