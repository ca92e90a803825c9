/*
 * Keeps the user's keys and values in one ini text file. A read loads the file anew; a change
 * loads it, edits the content in memory and saves the whole of it, so between calls only the
 * chosen path is remembered. Keys and value names pass through Section() and Name() before they
 * are looked up or written, so both sides use the same escaped spelling, and Decode() turns it
 * back when names are listed. A file that cannot be loaded ends the call before anything is saved.
 */
#include "platform/sys/user_store.h"

#include "platform/sys/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// In the file a value is written with its kind in front: "sz:" text, "dword:" eight hex digits.
// Characters that would break the line structure are written as %XX in key paths, value names
// and texts, so any text (a remembered combo list holds carriage returns) round-trips.

namespace {

const QString kTextTag = QStringLiteral("sz:");
const QString kNumberTag = QStringLiteral("dword:");

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Empty means no path was set. Being local, the string is built on first use, whatever order the
// program's statics start in.
QString &PathSetting()
{
    static QString path;
    return path;
}

// Writes a character the line cannot hold as "%" and two upper-case hex digits: "50%" becomes
// "50%25". `special` names further characters to escape; `edges` adds blanks at both ends and a
// leading ";" or "[". "%" itself must be escaped, or Decode() would take a literal "%41" for "A".
QString Encode(const QString &text, QStringView special, bool edges)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool atEdge = i == 0 || i == text.size() - 1;
        const bool escape = c == QLatin1Char('%') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
                            || special.contains(c)
                            || (edges && atEdge && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
                            || (edges && i == 0 && (c == QLatin1Char(';') || c == QLatin1Char('[')));
        if (escape)
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

// Undoes Encode(). A "%" without two characters after it, or with two that are no hex number, is
// copied as it stands, so "5%" stays "5%".
QString Decode(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const ushort code = text.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// A key path as the file names its section: no leading or trailing "\", escaped.
QString Section(const QString &key)
{
    // A key of backslashes alone ends up empty, which callers such as CreateKey() refuse. The
    // backslashes inside stay unescaped, since IsBelow() and AddKey() split on them.
    QString k = key;
    while (k.startsWith(QLatin1Char('\\')))
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return Encode(k, u"]", true);
}

QString Name(const QString &name)
{
    return Encode(name, u"=", true);
}

bool IsBelow(const QString &section, const QString &parent)
{
    // The size test comes first to keep at() in range and to ask for a name after the backslash.
    // The backslash test keeps "App2" from counting as below "App".
    return section.size() > parent.size() + 1 && section.at(parent.size()) == QLatin1Char('\\')
           && section.startsWith(parent, Qt::CaseInsensitive);
}

bool LoadStore(IniText::Content *content)
{
    return IniText::Load(UserStore::Path(), content);
}

bool SaveStore(const IniText::Content &content)
{
    const QString path = UserStore::Path();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            return false;
        // Permissions are set just for a folder made here; the owner needs the execute right to
        // enter it.
        QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    }
    return IniText::Save(path, content, kOwnerOnly);
}

// Adds the sections of the key and of every parent that is missing, parents first.
void AddKey(IniText::Content &content, const QString &section)
{
    // "A\B\C" adds "A", then "A\B", then "A\B\C"; each search starts behind the backslash found
    // before.
    qsizetype from = 0;
    for (;;) {
        const qsizetype slash = section.indexOf(QLatin1Char('\\'), from);
        IniText::AddSection(content, slash < 0 ? section : section.left(slash));
        if (slash < 0)
            break;
        from = slash + 1;
    }
}

} // namespace

QString UserStore::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("virel/registry.ini"));
}

void UserStore::SetPath(const QString &filePath)
{
    PathSetting() = filePath;
}

QString UserStore::Path()
{
    return PathSetting().isEmpty() ? DefaultPath() : PathSetting();
}

bool UserStore::KeyExists(const QString &key)
{
    const QString section = Section(key);
    if (section.isEmpty())
        return false;
    IniText::Content content;
    if (!LoadStore(&content))
        return false;
    for (const QString &s : IniText::Sections(content)) {
        // A key also exists when only a section below it is in the file, as with "A\B" but no "A".
        if (s.compare(section, Qt::CaseInsensitive) == 0 || IsBelow(s, section))
            return true;
    }
    return false;
}

bool UserStore::CreateKey(const QString &key)
{
    const QString section = Section(key);
    if (section.isEmpty())
        return false;
    IniText::Content content;
    if (!LoadStore(&content))
        return false;
    const qsizetype before = content.lines.size();
    AddKey(content, section);
    // An unchanged number of lines means the sections were there already, so the file is not
    // rewritten.
    return content.lines.size() == before || SaveStore(content);
}

QStringList UserStore::SubKeys(const QString &key)
{
    QStringList names;
    const QString section = Section(key);
    IniText::Content content;
    if (section.isEmpty() || !LoadStore(&content))
        return names;
    for (const QString &s : IniText::Sections(content)) {
        if (!IsBelow(s, section))
            continue;
        const QString rest = s.mid(section.size() + 1);
        // With no further backslash indexOf() gives -1 and left(-1) keeps the whole rest. "A\B"
        // and "A\B\C" both yield "B" below "A", hence the check for repeats.
        const QString child = Decode(rest.left(rest.indexOf(QLatin1Char('\\'))));
        if (!names.contains(child, Qt::CaseInsensitive))
            names << child;
    }
    return names;
}

bool UserStore::DeleteKey(const QString &key)
{
    const QString section = Section(key);
    IniText::Content content;
    if (section.isEmpty() || !LoadStore(&content))
        return false;
    for (const QString &s : IniText::Sections(content)) {
        if (IsBelow(s, section))
            return false;
    }
    return IniText::RemoveSection(content, section) && SaveStore(content);
}

UserStore::Value UserStore::ReadValue(const QString &key, const QString &name)
{
    Value result;
    IniText::Content content;
    if (!LoadStore(&content))
        return result;
    const auto raw = IniText::Value(content, Section(key), Name(name));
    if (!raw)
        return result;
    if (raw->startsWith(kTextTag)) {
        result.kind = Kind::Text;
        result.text = Decode(raw->mid(kTextTag.size()));
        return result;
    }
    if (raw->startsWith(kNumberTag)) {
        bool ok = false;
        // Read as unsigned because negative numbers are stored by their bit pattern: "ffffffff" is
        // 4294967295 here and becomes -1 in the cast.
        const quint32 bits = raw->mid(kNumberTag.size()).trimmed().toUInt(&ok, 16);
        if (ok) {
            result.kind = Kind::Number;
            result.number = qint32(bits);
            return result;
        }
    }
    // An unknown tag or unreadable hex digits end here, so the caller can tell such a value from a
    // missing one.
    result.kind = Kind::Other;
    return result;
}

QStringList UserStore::ValueNames(const QString &key)
{
    QStringList names;
    IniText::Content content;
    if (!LoadStore(&content))
        return names;
    for (const QString &name : IniText::Keys(content, Section(key)))
        names << Decode(name);
    return names;
}

bool UserStore::DeleteValue(const QString &key, const QString &name)
{
    IniText::Content content;
    if (!LoadStore(&content))
        return false;
    // With nothing removed the result is true without a save.
    return !IniText::RemoveValue(content, Section(key), Name(name)) || SaveStore(content);
}

bool UserStore::WriteText(const QString &key, const QString &name, const QString &text)
{
    return writeRaw(key, name, kTextTag + Encode(text, {}, false));
}

bool UserStore::WriteNumber(const QString &key, const QString &name, qint32 number)
{
    return writeRaw(key, name, kNumberTag + QStringLiteral("%1").arg(quint32(number), 8, 16, QLatin1Char('0')));
}

bool UserStore::writeRaw(const QString &key, const QString &name, const QString &raw)
{
    const QString section = Section(key);
    if (section.isEmpty())
        return false;
    IniText::Content content;
    if (!LoadStore(&content))
        return false;
    AddKey(content, section);
    IniText::SetValue(content, section, Name(name), raw);
    return SaveStore(content);
}
