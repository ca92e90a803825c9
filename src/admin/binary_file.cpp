#include "admin/binary_file.h"

#include "core/error_log.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QBuffer>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {

// Header layout (offsets from 0).
constexpr qint64 OffFileType = 16;
constexpr qint64 OffVerMajor = 32;
constexpr qint64 OffSectCount = 64;
constexpr qint64 OffPasswords = 192;
constexpr qint64 DataStart = 1024;
constexpr qsizetype MagicSize = 16;
constexpr qsizetype EndMarkerSize = 16;
constexpr qsizetype DirEntrySize = 16;
constexpr qsizetype DirPosiOffset = 12;
constexpr qsizetype MaxSectName = 11;
constexpr qsizetype MaxFileType = 15;
constexpr qsizetype MaxPassword = 255;

// Runtime error numbers a caller may see in a result.
constexpr int ErrBadFile = 52;     // no file open
constexpr int ErrNotFound = 53;    // file not found
constexpr int ErrDenied = 70;      // permission denied
constexpr int ErrFileAccess = 75;  // path/file access error

QByteArray magic()
{
    QByteArray m("Kerolt DATA");
    m.append(MagicSize - m.size(), '\0');
    return m;
}

// The key of the password field of this file format. It is part of the format: every file is
// read with the key that wrote it, so it is the same everywhere and never changes. The field
// only keeps the passwords out of plain sight in the file; it protects nothing.
constexpr char ScrambleKey[] = "k7q2m9x4d1";
constexpr qsizetype ScrambleKeyLength = sizeof(ScrambleKey) - 1;

// Combines each character's code with the next key character by exclusive-or. A Chinese
// character's code is its two GBK bytes; the key character (below 128) changes only the second
// byte, so lead bytes stay lead bytes and the routine undoes itself.
QByteArray scramble(const QByteArray &gbk)
{
    QByteArray out = gbk;
    qsizetype k = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (uchar(out[i]) >= 0x80 && i + 1 < out.size())
            ++i;
        out[i] = char(out[i] ^ ScrambleKey[k]);
        k = (k + 1) % ScrambleKeyLength;
    }
    return out;
}

// The longest start of GBK bytes, at most max bytes long, that ends on a character boundary.
QByteArray cutGbk(const QByteArray &gbk, qsizetype max)
{
    qsizetype end = 0;
    while (end < gbk.size()) {
        const qsizetype next = end + (uchar(gbk[end]) >= 0x80 ? 2 : 1);
        if (next > max)
            break;
        end = next;
    }
    return gbk.left(end);
}

QByteArray shortString(const QByteArray &bytes)
{
    return char(uchar(bytes.size())) + bytes;
}

QByteArray longBytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

qint32 longFrom(const QByteArray &bytes)
{
    return bytes.size() == 4 ? qFromLittleEndian<qint32>(bytes.constData()) : 0;
}

// The first byte as a number, 0 for no bytes.
int firstByte(const QByteArray &bytes)
{
    return bytes.isEmpty() ? 0 : uchar(bytes[0]);
}

int openError(const QFile &file)
{
    if (!QFileInfo::exists(file.fileName()))
        return ErrNotFound;
    return file.error() == QFileDevice::PermissionsError ? ErrDenied : ErrFileAccess;
}

} // namespace

int clsBinaryFile::OpenFileForWrite(const QString &sFileName)
{
    mFileName = sFileName;
    Close();

    const QFileInfo existing(sFileName);
    if (existing.isFile()) {
        const QString backup = sFileName.left(sFileName.size() - 1) + QLatin1Char('$');
        if (QFileInfo::exists(backup) && !QFile::remove(backup))
            return ErrFileAccess;
        if (!QFile::rename(sFileName, backup))
            return ErrFileAccess;
    }

    auto file = std::make_unique<QFile>(sFileName);
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate))
        return openError(*file);
    mFile = std::move(file);
    mLoading = false;
    mSects.clear();
    // The header is written by CloseFile; until then the bytes before the data area stay zero.
    mFile->seek(DataStart);
    return 0;
}

int clsBinaryFile::OpenFileForRead(const QString &sFileName)
{
    mFileName = sFileName;
    Close();

    auto file = std::make_unique<QFile>(sFileName);
    if (!file->open(QIODevice::ReadOnly))
        return openError(*file);
    if (file->read(MagicSize) != magic())
        return ErrWrongFileType;
    mFile = std::move(file);

    Seek(OffFileType + 1);
    FileType = vb::FromGbk(Get(qMin<qsizetype>(firstByte(Get(1)), MaxFileType)));
    Seek(OffVerMajor + 1);
    VerMajor = longFrom(Get(4));
    VerMinor = longFrom(Get(4));
    Seek(OffPasswords + 1);
    PwdAccessAll = vb::FromGbk(scramble(Get(firstByte(Get(1)))));
    PwdReadOnly = vb::FromGbk(scramble(Get(firstByte(Get(1)))));

    ReadDirectory();
    mLoading = true;
    return 0;
}

void clsBinaryFile::ReadDirectory()
{
    mSects.clear();
    Seek(OffSectCount + 1);
    const qint64 count = longFrom(Get(4));
    const qint64 dirPosi = longFrom(Get(4));
    // A count or a directory position that does not fit the file gives no sections.
    if (count < 0 || dirPosi < 1 || dirPosi - 1 + count * DirEntrySize > mFile->size())
        return;
    for (qint64 i = 0; i < count; ++i) {
        Seek(dirPosi + i * DirEntrySize);
        const QByteArray entry = Get(DirEntrySize);
        const qsizetype n = qMin<qsizetype>(firstByte(entry), MaxSectName);
        mSects.append(Sect{vb::FromGbk(entry.mid(1, n)), longFrom(entry.mid(DirPosiOffset, 4))});
    }
}

void clsBinaryFile::CloseFile()
{
    if (!mLoading && IsOpening())
        WriteDirectoryAndHeader();
    mFileName.clear();
    Close();
}

void clsBinaryFile::WriteDirectoryAndHeader()
{
    Put(QByteArray(EndMarkerSize, char(0xFF)));
    const qint32 dirPosi = qint32(mFile->pos() + 1);
    Seek(OffSectCount + 1);
    Put(longBytes(qint32(mSects.size())) + longBytes(dirPosi));
    for (qsizetype i = 0; i < mSects.size(); ++i) {
        QByteArray entry = shortString(cutGbk(vb::ToGbk(mSects[i].name), MaxSectName));
        entry.append(DirPosiOffset - entry.size(), '\0');
        entry.append(longBytes(mSects[i].posi));
        Seek(dirPosi + i * DirEntrySize);
        Put(entry);
    }

    Seek(1);
    Put(magic());
    Seek(OffFileType + 1);
    Put(shortString(cutGbk(vb::ToGbk(FileType), MaxFileType)));
    Seek(OffVerMajor + 1);
    Put(longBytes(VerMajor) + longBytes(VerMinor));
    // Each password is cut to its 255 bytes, so the two (at most 512 bytes with their lengths)
    // always end before the data area.
    Seek(OffPasswords + 1);
    Put(shortString(scramble(cutGbk(vb::ToGbk(PwdAccessAll), MaxPassword)))
        + shortString(scramble(cutGbk(vb::ToGbk(PwdReadOnly), MaxPassword))));
}

void clsBinaryFile::Close()
{
    mFile.reset();
    mSects.clear();
}

void clsBinaryFile::AddSect(const QString &sSectName, qint32 sSectPosi)
{
    if (!IsOpening())
        throw VbError(ErrBadFile, mdlFile::ErrorDescription(ErrBadFile));
    if (vb::GbkLength(sSectName) > MaxSectName)
        throw VbError(5, QStringLiteral("节名“%1”超过11个字节").arg(sSectName));
    if (sSectPosi != 0)
        Seek(sSectPosi);
    mSects.append(Sect{sSectName, sSectPosi != 0 ? sSectPosi : qint32(mFile->pos() + 1)});
}

bool clsBinaryFile::GotoSect(const QString &sSectName)
{
    if (!IsOpening())
        throw VbError(ErrBadFile, mdlFile::ErrorDescription(ErrBadFile));
    for (const Sect &sect : std::as_const(mSects)) {
        if (sect.name == sSectName)
            return Seek(sect.posi);
    }
    return false;
}

bool clsBinaryFile::IndexBlock(int iBlock)
{
    if (iBlock < 1 || iBlock > mSects.size())
        return false;
    return Seek(mSects[iBlock - 1].posi);
}

QString clsBinaryFile::SectName(int iBlock) const
{
    if (iBlock < 1 || iBlock > mSects.size())
        return {};
    return mSects[iBlock - 1].name;
}

bool clsBinaryFile::Seek(qint64 position)
{
    return IsOpening() && position >= 1 && mFile->seek(position - 1);
}

bool clsBinaryFile::Put(const QByteArray &bytes)
{
    return IsOpening() && mFile->write(bytes) == bytes.size();
}

QByteArray clsBinaryFile::Get(qint64 count)
{
    if (!IsOpening() || count <= 0)
        return {};
    return mFile->read(count);
}

// A Long byte count and that many bytes; a count that is negative or runs past the end of the
// file reads as nothing.
QByteArray clsBinaryFile::GetCounted()
{
    const qint64 n = ReadLong();
    if (n <= 0 || n > mFile->size() - mFile->pos())
        return {};
    return Get(n);
}

bool clsBinaryFile::ReadBool()
{
    const QByteArray bytes = Get(2);
    return bytes.size() == 2 && (bytes[0] != 0 || bytes[1] != 0);
}

void clsBinaryFile::WriteBool(bool blnValue)
{
    Put(QByteArray(2, blnValue ? char(0xFF) : '\0'));
}

qint32 clsBinaryFile::ReadLong()
{
    if (!IsOpening())
        throw VbError(ErrBadFile, mdlFile::ErrorDescription(ErrBadFile));
    return longFrom(Get(4));
}

void clsBinaryFile::WriteLong(qint32 lngValue)
{
    Put(longBytes(lngValue));
}

double clsBinaryFile::ReadDouble()
{
    const QByteArray bytes = Get(8);
    if (bytes.size() != 8)
        return 0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void clsBinaryFile::WriteDouble(double dblValue)
{
    quint64 bits = 0;
    std::memcpy(&bits, &dblValue, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    Put(bytes);
}

QString clsBinaryFile::ReadString()
{
    if (!IsOpening())
        return {};
    return vb::FromGbk(GetCounted());
}

void clsBinaryFile::WriteString(const QString &strValue)
{
    WriteBinary(vb::ToGbk(strValue));
}

QByteArray clsBinaryFile::ReadBinary()
{
    if (!IsOpening())
        return {};
    return GetCounted();
}

void clsBinaryFile::WriteBinary(const QByteArray &binValue)
{
    Put(longBytes(qint32(binValue.size())) + binValue);
}

QImage clsBinaryFile::ReadPicture()
{
    const QByteArray bytes = ReadBinary();
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

void clsBinaryFile::WritePicture(const QImage &Pic)
{
    QByteArray bytes;
    if (!Pic.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!Pic.save(&buffer, Pic.hasAlphaChannel() ? "PNG" : "BMP"))
            bytes.clear();
    }
    WriteBinary(bytes);
}
