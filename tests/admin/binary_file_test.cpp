// Sectioned binary data files: the bytes on disk, values written and read back, refusals.

#include "admin/binary_file.h"
#include "testkit/vb_errors.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void; a file that won't open
// is reported and then reads as empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The QFile destructor flushes and closes, so the bytes are on disk when this returns. A failed
// ASSERT leaves only this helper, not the calling test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The offset is a 0-based byte offset, unlike the positions stored in the file, which count from
// 1.
qint32 longAt(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

class BinaryFileTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return mDir.filePath(QString::fromUtf8(name)); }

    // A small file of two sections: "a" holds the Long 7 and the text "三个字", "b" the Bool True.
    void writeSmall(const QString &file)
    {
        clsBinaryFile bf;
        ASSERT_EQ(bf.OpenFileForWrite(file), 0);
        // The header fields may be set after opening, since the header is written by CloseFile.
        bf.FileType = QStringLiteral("TEST");
        bf.VerMajor = 3;
        bf.VerMinor = -2;
        bf.PwdAccessAll = QStringLiteral("all");
        bf.PwdReadOnly = QStringLiteral("ro");
        bf.AddSect(QStringLiteral("a"), 0);
        bf.WriteLong(7);
        bf.WriteString(QStringLiteral("三个字"));
        bf.AddSect(QStringLiteral("b"), 0);
        bf.WriteBool(true);
        bf.CloseFile();
    }

    QTemporaryDir mDir;
};

// Pins the format byte by byte, so a change that still reads its own files but breaks existing
// ones is caught here.
TEST_F(BinaryFileTest, BytesOnDisk)
{
    writeSmall(path("small.dat"));
    const QByteArray b = fileBytes(path("small.dat"));

    // Data area: Long 7, then the text's GBK byte count 6 and its bytes, then Bool True.
    const qsizetype dataEnd = 1024 + 4 + 4 + 6 + 2;
    // The directory follows the 16-byte end marker. With dataEnd at 1040 it starts at offset 1056,
    // stored as position 1057.
    const qsizetype dirPosi = dataEnd + 16 + 1;
    // 1040 bytes of header and data, 16 of end marker and two directory entries of 16 make 1088.
    ASSERT_EQ(b.size(), dataEnd + 16 + 2 * 16);

    // The length is given because the literal holds zero bytes, at which the plain constructor
    // would stop.
    EXPECT_EQ(b.left(16), QByteArray("Kerolt DATA\0\0\0\0\0", 16));
    // A short string: one length byte, then the text, in a field of 16 bytes that leaves room for
    // 15.
    EXPECT_EQ(b.mid(16, 5), QByteArray("\x04TEST"));
    EXPECT_EQ(b.mid(21, 11), QByteArray(11, '\0'));
    EXPECT_EQ(longAt(b, 32), 3);
    EXPECT_EQ(longAt(b, 36), -2);
    EXPECT_EQ(b.mid(40, 24), QByteArray(24, '\0'));
    // The section count, followed by the directory's position.
    EXPECT_EQ(longAt(b, 64), 2);
    EXPECT_EQ(longAt(b, 68), dirPosi);
    EXPECT_EQ(b.mid(72, 120), QByteArray(120, '\0'));

    // Passwords: lengths 3 and 2, scrambled (never the plain text), then zeros to the data area.
    EXPECT_EQ(b[192], char(3));
    EXPECT_NE(b.mid(193, 3), QByteArray("all"));
    // The second password starts right after the first, at 192 + 1 + 3, not at a fixed offset.
    EXPECT_EQ(b[196], char(2));
    EXPECT_NE(b.mid(197, 2), QByteArray("ro"));
    EXPECT_EQ(b.mid(199, 1024 - 199), QByteArray(1024 - 199, '\0'));

    EXPECT_EQ(longAt(b, 1024), 7);
    EXPECT_EQ(longAt(b, 1028), 6);
    EXPECT_EQ(b.mid(1032, 6), QByteArray("\xC8\xFD\xB8\xF6\xD7\xD6")); // 三个字 in GBK
    // A Bool takes two bytes, and True is -1, so all its bits are set.
    EXPECT_EQ(b.mid(1038, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(b.mid(dataEnd, 16), QByteArray(16, char(0xFF)));

    // Directory: name as a short string, zeros to byte 12, the section's position.
    const qsizetype dir = dirPosi - 1;
    // The literal is split after \x01 because "a" is a hex digit and would otherwise be taken into
    // the escape.
    EXPECT_EQ(b.mid(dir, 12), QByteArray("\x01" "a" "\0\0\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(longAt(b, dir + 12), 1025);
    EXPECT_EQ(b.mid(dir + 16, 12), QByteArray("\x01" "b" "\0\0\0\0\0\0\0\0\0\0", 12));
    // Section "b" starts after the Long (4), the length (4) and the text (6) of "a": position
    // 1039, offset 1038.
    EXPECT_EQ(longAt(b, dir + 28), 1025 + 14);
}

// Writes extreme and empty values of each kind, then reads them in another order through a second
// object, so nothing can come from the writer's memory.
TEST_F(BinaryFileTest, ValuesRoundTrip)
{
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    // One odd pixel in the last corner makes a flipped or mirrored picture differ; a single colour
    // would hide that.
    opaque.setPixel(2, 1, qRgb(200, 100, 50));
    QImage clear(2, 2, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // Half-transparent red beside fully transparent pixels shows that the alpha values themselves
    // survive, not just an on/off mask.
    clear.setPixel(0, 0, qRgba(255, 0, 0, 128));
    // The explicit length keeps the leading zero byte, which would otherwise end the data at once.
    const QByteArray blob("\0\x01\xFF\x80zz", 6);
    const QString longText(5000, QChar(u'货'));

    const QString file = path("all.dat");
    {
        clsBinaryFile bf;
        ASSERT_EQ(bf.OpenFileForWrite(file), 0);
        EXPECT_TRUE(bf.IsOpening());
        EXPECT_FALSE(bf.IsLoading());
        bf.FileType = QStringLiteral("单据数据");
        bf.VerMajor = std::numeric_limits<qint32>::max();
        bf.VerMinor = std::numeric_limits<qint32>::min();
        bf.PwdAccessAll = QStringLiteral("管理Ab1");
        bf.PwdReadOnly = QString();
        bf.AddSect(QStringLiteral("Numbers"), 0);
        bf.WriteBool(true);
        bf.WriteBool(false);
        bf.WriteLong(-1);
        bf.WriteLong(std::numeric_limits<qint32>::min());
        bf.WriteDouble(3.141592653589793);
        // Negative zero equals zero and NaN equals nothing, so both need their own checks on
        // reading.
        bf.WriteDouble(-0.0);
        bf.WriteDouble(1e300);
        bf.WriteDouble(std::numeric_limits<double>::quiet_NaN());
        bf.AddSect(QStringLiteral("Empty"), 0);
        bf.AddSect(QStringLiteral("Texts"), 0);
        bf.WriteString(QString());
        bf.WriteString(QStringLiteral("abc"));
        bf.WriteString(longText);
        bf.AddSect(QStringLiteral("中文节名五X"), 0); // 11 bytes in GBK: the longest name
        bf.WriteBinary(QByteArray());
        bf.WriteBinary(blob);
        bf.WritePicture(opaque);
        bf.WritePicture(clear);
        bf.WritePicture(QImage());
        bf.AddSect(QStringLiteral("Texts"), 0); // a second section of the same name
        bf.WriteLong(99);
        EXPECT_EQ(bf.SectCount(), 5);
        bf.CloseFile();
        EXPECT_FALSE(bf.IsOpening());
        EXPECT_EQ(bf.FileName(), QString());
        EXPECT_EQ(bf.SectCount(), 0);
    }

    clsBinaryFile bf;
    ASSERT_EQ(bf.OpenFileForRead(file), 0);
    EXPECT_TRUE(bf.IsLoading());
    EXPECT_EQ(bf.FileName(), file);
    EXPECT_EQ(bf.FileType, QStringLiteral("单据数据"));
    EXPECT_EQ(bf.VerMajor, std::numeric_limits<qint32>::max());
    EXPECT_EQ(bf.VerMinor, std::numeric_limits<qint32>::min());
    EXPECT_EQ(bf.PwdAccessAll, QStringLiteral("管理Ab1"));
    // QString treats null and empty as equal, so this does not tell which of the two comes back.
    EXPECT_EQ(bf.PwdReadOnly, QString());
    ASSERT_EQ(bf.SectCount(), 5);
    const QStringList names{QStringLiteral("Numbers"), QStringLiteral("Empty"), QStringLiteral("Texts"),
                            QStringLiteral("中文节名五X"), QStringLiteral("Texts")};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(bf.SectName(i), names[i - 1]);
    // Section numbers run from 1 to SectCount. Outside that range the name is empty and IndexBlock
    // returns false, without raising an error.
    EXPECT_EQ(bf.SectName(0), QString());
    EXPECT_EQ(bf.SectName(6), QString());
    EXPECT_FALSE(bf.IndexBlock(0));
    EXPECT_FALSE(bf.IndexBlock(6));

    // Read out of written order: sections are found by name and by number.
    ASSERT_TRUE(bf.GotoSect(QStringLiteral("Texts"))); // the first of the two
    EXPECT_EQ(bf.ReadString(), QString());
    EXPECT_EQ(bf.ReadString(), QStringLiteral("abc"));
    EXPECT_EQ(bf.ReadString(), longText);
    // Section names are matched by case, unlike the names in clsCalc.
    EXPECT_FALSE(bf.GotoSect(QStringLiteral("texts")));
    EXPECT_FALSE(bf.GotoSect(QStringLiteral("Missing")));

    ASSERT_TRUE(bf.IndexBlock(1));
    EXPECT_TRUE(bf.ReadBool());
    EXPECT_FALSE(bf.ReadBool());
    EXPECT_EQ(bf.ReadLong(), -1);
    EXPECT_EQ(bf.ReadLong(), std::numeric_limits<qint32>::min());
    EXPECT_EQ(bf.ReadDouble(), 3.141592653589793);
    const double negZero = bf.ReadDouble();
    EXPECT_TRUE(negZero == 0 && std::signbit(negZero));
    EXPECT_EQ(bf.ReadDouble(), 1e300);
    EXPECT_TRUE(std::isnan(bf.ReadDouble()));

    ASSERT_TRUE(bf.GotoSect(QStringLiteral("中文节名五X")));
    EXPECT_TRUE(bf.ReadBinary().isEmpty());
    EXPECT_EQ(bf.ReadBinary(), blob);
    // QImage equality also compares the pixel format, so the picture is converted back to the one
    // it was written from before comparing.
    EXPECT_EQ(bf.ReadPicture().convertToFormat(QImage::Format_RGB32), opaque);
    EXPECT_EQ(bf.ReadPicture().convertToFormat(QImage::Format_ARGB32), clear);
    EXPECT_TRUE(bf.ReadPicture().isNull());

    ASSERT_TRUE(bf.IndexBlock(5));
    EXPECT_EQ(bf.ReadLong(), 99);

    // A section without values sits where the next one begins.
    ASSERT_TRUE(bf.IndexBlock(2));
    EXPECT_EQ(bf.ReadString(), QString());
    EXPECT_EQ(bf.ReadString(), QStringLiteral("abc"));

    // Reading past the last value fails softly.
    ASSERT_TRUE(bf.IndexBlock(5));
    bf.ReadLong();
    bf.ReadLong(); // the end marker
    bf.ReadLong();
    bf.ReadLong();
    bf.ReadLong(); // the directory
    bf.ReadBinary();
    EXPECT_TRUE(bf.ReadString().isEmpty());

    // Closing a file that was read writes nothing into it.
    const QByteArray before = fileBytes(file);
    bf.CloseFile();
    // IsLoading keeps its value after a close, so it can't be used to tell whether a file is open;
    // IsOpening does that.
    EXPECT_TRUE(bf.IsLoading());
    bf.CloseFile();
    EXPECT_EQ(fileBytes(file), before);
}

// A non-zero position places a section over data already written. The first Long fills positions
// 1025 to 1028, so 1029 is the second, and the 3 replaces the 2 for both sections.
TEST_F(BinaryFileTest, SectionAtAGivenPosition)
{
    const QString file = path("posi.dat");
    clsBinaryFile bf;
    ASSERT_EQ(bf.OpenFileForWrite(file), 0);
    bf.AddSect(QStringLiteral("first"), 0);
    bf.WriteLong(1);
    bf.WriteLong(2);
    bf.AddSect(QStringLiteral("over"), 1029); // over the second Long
    bf.WriteLong(3);
    bf.CloseFile();

    ASSERT_EQ(bf.OpenFileForRead(file), 0);
    ASSERT_TRUE(bf.GotoSect(QStringLiteral("first")));
    EXPECT_EQ(bf.ReadLong(), 1);
    EXPECT_EQ(bf.ReadLong(), 3);
    ASSERT_TRUE(bf.GotoSect(QStringLiteral("over")));
    EXPECT_EQ(bf.ReadLong(), 3);
}

// The whole 16-byte signature has to match, padding and letter case included, and a file shorter
// than it is refused the same way.
TEST_F(BinaryFileTest, RefusedFiles)
{
    writeSmall(path("good.dat"));
    QByteArray wrongMagic = fileBytes(path("good.dat"));
    wrongMagic[15] = 'X'; // a byte of the zero padding
    writeBytes(path("padding.dat"), wrongMagic);
    QByteArray lowerCase = fileBytes(path("good.dat"));
    lowerCase[0] = 'k';
    writeBytes(path("lower.dat"), lowerCase);
    writeBytes(path("text.dat"), "Kerolt");
    writeBytes(path("empty.dat"), QByteArray());

    for (const char *name : {"padding.dat", "lower.dat", "text.dat", "empty.dat"}) {
        clsBinaryFile bf;
        EXPECT_EQ(bf.OpenFileForRead(path(name)), clsBinaryFile::ErrWrongFileType) << name;
        EXPECT_FALSE(bf.IsOpening()) << name;
        EXPECT_FALSE(bf.IsLoading()) << name;
        // The name of a refused file stays available although no file is open.
        EXPECT_EQ(bf.FileName(), path(name));
    }

    clsBinaryFile bf;
    const int missing = bf.OpenFileForRead(path("none.dat"));
    EXPECT_NE(missing, 0);
    // A file that can't be opened gives a different code from one with the wrong contents, so
    // callers can tell the two apart.
    EXPECT_NE(missing, clsBinaryFile::ErrWrongFileType);
    EXPECT_FALSE(bf.IsOpening());
    // A folder is refused like any path that can't be opened as a file.
    EXPECT_NE(bf.OpenFileForRead(mDir.path()), 0);
    EXPECT_NE(bf.OpenFileForWrite(path("no/such/folder/x.dat")), 0);
    EXPECT_FALSE(bf.IsOpening());

    // A refused open closes the file that was open before, without writing into it.
    ASSERT_EQ(bf.OpenFileForRead(path("good.dat")), 0);
    EXPECT_EQ(bf.OpenFileForRead(path("text.dat")), clsBinaryFile::ErrWrongFileType);
    EXPECT_FALSE(bf.IsOpening());
}

// A bad directory does not fail the open: the header fields are still read, and the file simply
// has no sections.
TEST_F(BinaryFileTest, DamagedDirectoryGivesNoSections)
{
    writeSmall(path("good.dat"));
    const QByteArray good = fileBytes(path("good.dat"));
    const struct {
        qint32 count;
        qint32 dirPosi;
    } cases[] = {{1000000, longAt(good, 68)}, {-1, longAt(good, 68)}, {2, 0}, {2, 1 << 30}, {2, -5}};
    for (const auto &c : cases) {
        QByteArray damaged = good;
        qToLittleEndian(c.count, damaged.data() + 64);
        qToLittleEndian(c.dirPosi, damaged.data() + 68);
        writeBytes(path("damaged.dat"), damaged);
        clsBinaryFile bf;
        EXPECT_EQ(bf.OpenFileForRead(path("damaged.dat")), 0);
        EXPECT_EQ(bf.SectCount(), 0) << c.count << " " << c.dirPosi;
        EXPECT_FALSE(bf.GotoSect(QStringLiteral("a")));
        EXPECT_EQ(bf.FileType, QStringLiteral("TEST"));
    }

    // A text whose stored length runs past the end of the file reads as nothing.
    QByteArray badLength = good;
    // Offset 1028 holds the byte count of the text in "a", right after the Long at 1024, which
    // therefore still reads as 7.
    qToLittleEndian(qint32(1 << 30), badLength.data() + 1028);
    writeBytes(path("badlength.dat"), badLength);
    clsBinaryFile bf;
    ASSERT_EQ(bf.OpenFileForRead(path("badlength.dat")), 0);
    ASSERT_TRUE(bf.GotoSect(QStringLiteral("a")));
    EXPECT_EQ(bf.ReadLong(), 7);
    EXPECT_EQ(bf.ReadString(), QString());
}

// Opening for writing moves the existing file to a backup whose name ends in "$" instead of its
// last letter, replacing an earlier backup.
TEST_F(BinaryFileTest, WritingOverAFileKeepsTheOldOne)
{
    const QString file = path("data.dat");
    const QString backup = path("data.da$");
    writeBytes(file, "first");
    writeBytes(backup, "older");

    writeSmall(file);
    EXPECT_EQ(fileBytes(backup), QByteArray("first"));
    const QByteArray second = fileBytes(file);
    EXPECT_EQ(second.left(11), QByteArray("Kerolt DATA"));

    clsBinaryFile bf;
    ASSERT_EQ(bf.OpenFileForWrite(file), 0);
    bf.AddSect(QStringLiteral("x"), 0);
    bf.CloseFile();
    // The backup is one generation deep: the second write drops "first" and keeps the file that
    // replaced it.
    EXPECT_EQ(fileBytes(backup), second);
    // Just the file and its backup remain, so no temporary file is left behind.
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files).size(), 2);
}

// An overlong file type or password is cut to whole characters, while an overlong section name
// raises an error and adds no section.
TEST_F(BinaryFileTest, FieldsTooLongForTheirPlaceAreCut)
{
    const QString file = path("long.dat");
    const QString longPwd = QString(200, u'a') + QString(100, u'码'); // 400 GBK bytes
    clsBinaryFile bf;
    ASSERT_EQ(bf.OpenFileForWrite(file), 0);
    bf.FileType = QStringLiteral("ABCDEFGHIJKLM类型"); // 17 bytes
    bf.PwdAccessAll = longPwd;
    bf.PwdReadOnly = longPwd;
    EXPECT_EQ(VbErrorNumber([&] { bf.AddSect(QStringLiteral("中文节名五个"), 0); }), 5); // 12 bytes
    // The refused name leaves the file usable: the section added next is stored and read back as
    // usual.
    EXPECT_EQ(bf.SectCount(), 0);
    bf.AddSect(QStringLiteral("s"), 0);
    bf.WriteString(QStringLiteral("value"));
    bf.CloseFile();

    const QByteArray b = fileBytes(file);
    // Thirteen letters and one two-byte character fill the 15 bytes exactly; the last character is
    // dropped.
    EXPECT_EQ(uchar(b[16]), 15);
    EXPECT_EQ(uchar(b[192]), 254); // 200 + 27 Chinese characters; a 28th would split
    // The second password's length byte sits after the first's length byte and its 254 bytes, at
    // offset 447.
    EXPECT_EQ(uchar(b[192 + 1 + 254]), 254);

    ASSERT_EQ(bf.OpenFileForRead(file), 0);
    EXPECT_EQ(bf.FileType, QStringLiteral("ABCDEFGHIJKLM类"));
    // 227 characters are the 200 letters plus the 27 two-byte ones that fit.
    EXPECT_EQ(bf.PwdAccessAll, longPwd.left(227));
    EXPECT_EQ(bf.PwdReadOnly, longPwd.left(227));
    ASSERT_TRUE(bf.GotoSect(QStringLiteral("s")));
    EXPECT_EQ(bf.ReadString(), QStringLiteral("value"));
}

// Without a file most calls do nothing or return an empty value, but ReadLong, AddSect and
// GotoSect raise error 52, the classic Basic code for a bad file number.
TEST_F(BinaryFileTest, NoFileOpen)
{
    clsBinaryFile bf;
    EXPECT_FALSE(bf.IsOpening());
    EXPECT_FALSE(bf.IsLoading());
    EXPECT_EQ(bf.SectCount(), 0);
    bf.CloseFile(); // writes nowhere
    bf.WriteLong(1);
    bf.WriteString(QStringLiteral("x"));
    EXPECT_FALSE(bf.ReadBool());
    EXPECT_EQ(bf.ReadDouble(), 0);
    EXPECT_EQ(bf.ReadString(), QString());
    EXPECT_TRUE(bf.ReadBinary().isEmpty());
    EXPECT_TRUE(bf.ReadPicture().isNull());
    EXPECT_FALSE(bf.IndexBlock(1));
    EXPECT_EQ(VbErrorNumber([&] { bf.ReadLong(); }), 52);
    EXPECT_EQ(VbErrorNumber([&] { bf.AddSect(QStringLiteral("a"), 0); }), 52);
    EXPECT_EQ(VbErrorNumber([&] { bf.GotoSect(QStringLiteral("a")); }), 52);
}

// The header is reserved as zeros on opening and filled in by CloseFile, so a file left unfinished
// can't pass for a valid one.
TEST_F(BinaryFileTest, AnAbandonedFileKeepsAZeroHeader)
{
    const QString file = path("abandoned.dat");
    clsBinaryFile bf;
    ASSERT_EQ(bf.OpenFileForWrite(file), 0);
    bf.AddSect(QStringLiteral("a"), 0);
    bf.WriteLong(5);
    writeSmall(path("other.dat"));
    ASSERT_EQ(bf.OpenFileForRead(path("other.dat")), 0); // closes the first without writing
    const QByteArray b = fileBytes(file);
    // The 1024 reserved bytes plus the one Long: neither end marker nor directory was written.
    ASSERT_EQ(b.size(), 1028);
    EXPECT_EQ(b.left(1024), QByteArray(1024, '\0'));
    clsBinaryFile reader;
    EXPECT_EQ(reader.OpenFileForRead(file), clsBinaryFile::ErrWrongFileType);
}

} // namespace
