/*
 * Reads and edits INI files as lists of lines, so comments, blank lines and order survive a
 * change. The IniText functions work on a Content in memory: Load fills it, the section and key
 * functions search or alter it, Save writes it back. clsIniFile sits on top and loads the file
 * afresh for each read or write, keeping only the path, a flag and the last error message. Names
 * are compared without regard to case, and where a section or key occurs twice, lookups take the
 * first.
 */
#include "platform/sys/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace IniText {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a header line "[name]", or nothing for any other line.
std::optional<QString> HeaderName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Text after the bracket is ignored, and a header without one still counts: "[a] x" and "[a"
    // both name section a.
    const qsizetype close = t.indexOf(QLatin1Char(']'), 1);
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// Only a semicolon starts a comment; a line such as "#a=1" is an ordinary key.
bool IsComment(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';'));
}

// Key of a "key=value" line; nothing for comments and lines without "=".
std::optional<QString> KeyName(const QString &line)
{
    if (IsComment(line))
        return std::nullopt;
    // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

// Line index of the first header of that section, or -1.
qsizetype FindSection(const Content &content, const QString &section)
{
    const QString wanted = section.trimmed();
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const auto name = HeaderName(content.lines.at(i));
        if (name && SameName(*name, wanted))
            return i;
    }
    return -1;
}

// One past the last line of the section whose header is at `header`.
qsizetype SectionEnd(const Content &content, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < content.lines.size() && !HeaderName(content.lines.at(i)))
        ++i;
    return i;
}

} // namespace

// A file that doesn't exist loads as empty content and counts as success, which lets a first write
// create it. False means the file is there but can't be opened.
bool Load(const QString &path, Content *out)
{
    *out = Content{};
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kBom)) {
        out->bom = true;
        bytes.remove(0, kBom.size());
    }
    // One CRLF anywhere marks the whole file, and Save then ends every line that way, so mixed
    // endings become uniform.
    out->crlf = bytes.contains("\r\n");
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty piece. Keeping that piece would add a blank line
    // with each save.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the end of the last line
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    out->lines = lines;
    return true;
}

// Writes through QSaveFile, which normally fills a temporary file and puts it in place at
// commit(), so a failed write leaves the old content standing.
bool Save(const QString &path, const Content &content, QFileDevice::Permissions newFilePermissions)
{
    const QFileInfo info(path);
    const bool existed = info.exists();
    // Replacing the file would lose its permissions, so they are read beforehand. The parameter
    // applies only to a file that doesn't exist yet.
    const QFileDevice::Permissions keep = existed ? QFile::permissions(path) : newFilePermissions;

    QSaveFile file(path);
    // A writable file in a folder where no new file may be made is still written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray eol = content.crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray bytes;
    if (content.bom)
        bytes += kBom;
    // The last line gets its ending too, matching the empty piece Load drops.
    for (const QString &line : content.lines) {
        bytes += line.toUtf8();
        bytes += eol;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Set before commit(), so the new content doesn't first appear under other permissions.
    file.setPermissions(keep);
    return file.commit();
}

// Nothing means no such section or key, while "key=" gives an empty string. Blanks around the
// value are kept; callers trim if they need to.
std::optional<QString> Value(const Content &content, const QString &section, const QString &key)
{
    const qsizetype header = FindSection(content, section);
    if (header < 0)
        return std::nullopt;
    const QString wanted = key.trimmed();
    const qsizetype end = SectionEnd(content, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString &line = content.lines.at(i);
        const auto name = KeyName(line);
        if (name && SameName(*name, wanted))
            return line.mid(line.indexOf(QLatin1Char('=')) + 1);
    }
    return std::nullopt;
}

// Replaces the first matching line, or adds the key to its section, or adds both at the end of the
// file. A replaced line takes on the caller's spelling of the key.
void SetValue(Content &content, const QString &section, const QString &key, const QString &value)
{
    const QString newLine = key.trimmed() + QLatin1Char('=') + value;
    const qsizetype header = FindSection(content, section);
    if (header < 0) {
        content.lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << newLine;
        return;
    }
    const QString wanted = key.trimmed();
    const qsizetype end = SectionEnd(content, header);
    // Starting at the header puts the first key of an empty section right below it. With "[A]",
    // "x=1", "", "[B]" it ends at 1, and the new line goes in at 2, ahead of the blank.
    qsizetype lastFilled = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString &line = content.lines.at(i);
        const auto name = KeyName(line);
        if (name && SameName(*name, wanted)) {
            content.lines[i] = newLine;
            return;
        }
        if (!line.trimmed().isEmpty())
            lastFilled = i;
    }
    // After the section's last line, before the blank lines that part it from the next one.
    content.lines.insert(lastFilled + 1, newLine);
}

void AddSection(Content &content, const QString &section)
{
    if (FindSection(content, section) < 0)
        content.lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
}

// Names in file order, each once in the spelling met first.
QStringList Sections(const Content &content)
{
    QStringList names;
    for (const QString &line : content.lines) {
        const auto name = HeaderName(line);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << *name;
    }
    return names;
}

QStringList Keys(const Content &content, const QString &section)
{
    QStringList names;
    const qsizetype header = FindSection(content, section);
    if (header < 0)
        return names;
    const qsizetype end = SectionEnd(content, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const auto name = KeyName(content.lines.at(i));
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << *name;
    }
    return names;
}

// Removes every line with that key in the section; leaving a duplicate would bring its value to
// light at the next read.
bool RemoveValue(Content &content, const QString &section, const QString &key)
{
    const qsizetype header = FindSection(content, section);
    if (header < 0)
        return false;
    const QString wanted = key.trimmed();
    bool removed = false;
    // Goes backwards so that a removal doesn't shift the lines still to be checked.
    for (qsizetype i = SectionEnd(content, header) - 1; i > header; --i) {
        const auto name = KeyName(content.lines.at(i));
        if (name && SameName(*name, wanted)) {
            content.lines.remove(i);
            removed = true;
        }
    }
    return removed;
}

bool RemoveSection(Content &content, const QString &section)
{
    bool removed = false;
    // Searches again after each removal because the line numbers have moved. Every section of that
    // name goes, with its comments and blank lines up to the next header.
    for (qsizetype header = FindSection(content, section); header >= 0; header = FindSection(content, section)) {
        content.lines.remove(header, SectionEnd(content, header) - header);
        removed = true;
    }
    return removed;
}

// Cuts to a length in UTF-8 bytes without splitting a character. "a中" takes 1+3 bytes, so a limit
// of 3 leaves "a".
QString CutToBytes(const QString &text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is taken as one character of four bytes and skipped as two units, so
        // the cut can't fall inside it.
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : char32_t(text.at(i).unicode());
        const int width = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        if (bytes + width > maxBytes)
            break;
        bytes += width;
        i += cp >= 0x10000 ? 2 : 1;
    }
    return text.left(i);
}

} // namespace IniText

namespace {

// New INI files can carry the scrambled server password, so only their owner may read them.
constexpr QFileDevice::Permissions kNewFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The buffer sizes the settings were always read with, less the closing NUL.
constexpr int kReadStringBytes = 255;
constexpr int kReadStringExBytes = 511;

// Strips plain spaces only, whereas QString::trimmed() would also take tabs and line breaks.
QString TrimSpaces(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

} // namespace

// Only remembers the path; no file is touched until a read or write.
void clsIniFile::SpecifyIni(const QString &filePathName, bool bForce)
{
    mPath = filePathName.trimmed();
    mForce = bForce;
}

// Also clears the message of an earlier call, so callers that pass this check start with an empty
// one.
bool clsIniFile::fileNamed()
{
    if (mPath.isEmpty()) {
        ErrorMsg = QStringLiteral("没有指定 INI 文件");
        return false;
    }
    ErrorMsg.clear();
    return true;
}

bool clsIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (!fileNamed()) {
        // The call fails either way; the flag decides only whether the message about the missing
        // path stays or the general write error replaces it.
        if (!mForce)
            return false;
        ErrorMsg = QStringLiteral("写入失败");
        return false;
    }
    IniText::Content content;
    bool ok = IniText::Load(mPath, &content);
    // Saving after a failed load would replace the file with nearly empty content.
    if (ok) {
        IniText::SetValue(content, section, key, value);
        ok = IniText::Save(mPath, content, kNewFilePermissions);
    }
    if (!ok) {
        ErrorMsg = QStringLiteral("写入失败");
        return false;
    }
    return true;
}

// Gives "" for a missing key and for an unreadable file alike, and leaves blanks around the value
// in place.
QString clsIniFile::ReadString(const QString &section, const QString &key)
{
    if (!fileNamed())
        return {};
    IniText::Content content;
    if (!IniText::Load(mPath, &content))
        return {};
    return IniText::CutToBytes(IniText::Value(content, section, key).value_or(QString()), kReadStringBytes);
}

// The default stands in for a missing or blank value and for an unreadable file, but without a
// path the result is an empty string instead.
QVariant clsIniFile::ReadStringEx(const QString &section, const QString &key, const QVariant &dflt)
{
    if (!fileNamed())
        return QString();
    IniText::Content content;
    if (!IniText::Load(mPath, &content))
        return dflt;
    // Whitespace around a value never counts, as with the profile functions the files were made for.
    QString value = IniText::CutToBytes(IniText::Value(content, section, key).value_or(QString()).trimmed(),
                                        kReadStringExBytes);
    if (value.isEmpty())
        return dflt;
    // NULs turn into spaces after the trimming above, so the ends have to be trimmed once more.
    value.replace(QChar(0), QLatin1Char(' '));
    return TrimSpaces(value);
}

// Reads an optional sign and the leading digits and ignores the rest: "12abc" gives 12, while
// "abc" or a lone "-" gives the default.
int clsIniFile::readIntOr(const QString &section, const QString &key, int dflt) const
{
    IniText::Content content;
    if (mPath.isEmpty() || !IniText::Load(mPath, &content))
        return dflt;
    const auto raw = IniText::Value(content, section, key);
    if (!raw)
        return dflt;
    const QString text = raw->trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsFrom = i;
    quint32 value = 0; // wraps like the 32-bit profile reader
    while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
        value = value * 10 + quint32(text.at(i).unicode() - '0');
        ++i;
    }
    if (i == digitsFrom)
        return dflt; // not a number
    // Negating while unsigned keeps the wrap-around defined: "-5" becomes 4294967291, which
    // converts to -5. Likewise "4294967295" comes out as -1.
    return int(negative ? 0u - value : value);
}

int clsIniFile::ReadInt(const QString &section, const QString &key)
{
    // Two reads with different defaults tell a stored 0 or 1 from a key that is missing.
    const int first = readIntOr(section, key, 0);
    if (first != 0)
        return first;
    // A stored 0 gives 0 again, whereas a missing key or a value that is no number now follows the
    // default to 1. A stored 1 has already returned above.
    const int second = readIntOr(section, key, 1);
    if (second != 1)
        return second;
    ErrorMsg = QStringLiteral("不能读取");
    return 0;
}
