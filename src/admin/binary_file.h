#pragma once
// Binary data files of the program's own format: a header of 1,024 bytes (the magic text
// "Kerolt DATA", a file type, a two-part version and two scrambled passwords), a data area in
// which typed values are written one after another under named sections, and a directory of the
// sections at the end. Values carry no type tags: writer and reader agree on the order and kinds
// of the values of each section.
//
// Positions count bytes from 1 (position 1 is the first byte of the file). Numbers are
// little-endian; texts are stored in the GBK code page. The class stores the passwords and tests
// neither of them.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class clsBinaryFile
{
public:
    // The result of OpenFileForRead for a file whose first 16 bytes are not this format's magic.
    static constexpr int ErrWrongFileType = 1101;

    clsBinaryFile() = default;
    clsBinaryFile(const clsBinaryFile &) = delete;
    clsBinaryFile &operator=(const clsBinaryFile &) = delete;

    // Set before a written file is closed, filled by OpenFileForRead. A file type over 15 bytes
    // and a password over 255 bytes are stored cut to that length (at a character boundary).
    QString FileType;
    qint32 VerMajor = 0;
    qint32 VerMinor = 0;
    QString PwdReadOnly;
    QString PwdAccessAll;

    int SectCount() const { return int(mSects.size()); }
    // The path given to the last open; "" after CloseFile.
    QString FileName() const { return mFileName; }
    bool IsOpening() const { return mFile && mFile->isOpen(); }
    // True after a successful OpenFileForRead until the next OpenFileForWrite.
    bool IsLoading() const { return mLoading; }

    // Starts a new file; an existing file of that name is kept under the name whose last
    // character is replaced by "$" (an older file of that name is deleted). 0, or the runtime
    // error number that stopped it (the file is then closed).
    int OpenFileForWrite(const QString &sFileName);
    // Opens a file of this format and reads its header and directory. 0, ErrWrongFileType, or the
    // runtime error number that stopped it (the file is then closed).
    int OpenFileForRead(const QString &sFileName);
    // A file being written gets its directory and header, then is closed; a file being read is
    // only closed. Failed writes are skipped.
    void CloseFile();

    // Begins a section at sSectPosi (moving there) or, for 0, at the current position. Throws
    // VbError 52 when no file is open and 5 for a name over 11 bytes.
    void AddSect(const QString &sSectName, qint32 sSectPosi = 0);
    // Moves to the first section of exactly that name (case counts); false when there is none.
    // Throws VbError 52 when no file is open.
    bool GotoSect(const QString &sSectName);
    // Moves to the section of that 1-based number; false outside 1..SectCount or when no file is
    // open.
    bool IndexBlock(int iBlock);
    // The name of the section of that 1-based number, "" outside 1..SectCount.
    QString SectName(int iBlock) const;

    // Reads take the value at the current position and move past it; a failed read gives false,
    // 0, "", an empty array or a null image. Writes put the value at the current position; a
    // failed write is skipped. ReadLong alone throws VbError 52 when no file is open.
    bool ReadBool();
    void WriteBool(bool blnValue);
    qint32 ReadLong();
    void WriteLong(qint32 lngValue);
    double ReadDouble();
    void WriteDouble(double dblValue);
    QString ReadString();
    void WriteString(const QString &strValue);
    QByteArray ReadBinary();
    void WriteBinary(const QByteArray &binValue);
    // A picture is stored as the bytes of its image file (PNG when it has transparency, BMP
    // otherwise); a null image stores a length of 0 and reads back as a null image.
    QImage ReadPicture();
    void WritePicture(const QImage &Pic);

private:
    struct Sect {
        QString name;
        qint32 posi = 0;
    };

    bool Seek(qint64 position);
    bool Put(const QByteArray &bytes);
    QByteArray Get(qint64 count);
    QByteArray GetCounted();
    void WriteDirectoryAndHeader();
    void ReadDirectory();
    void Close();

    std::unique_ptr<QFile> mFile;
    QString mFileName;
    QList<Sect> mSects;
    bool mLoading = false;
};
