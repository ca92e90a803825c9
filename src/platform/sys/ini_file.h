#pragma once
// INI files ("SysInfo.ini", "Config.ini", "web.ini" and the per-user store), read and written in
// UTF-8 with the semantics the program's settings were built on: sections and keys compared without
// letter case, section names that hold "\" kept as they are, a missing file read as empty and
// created by the first write (never its folder), lines and comments of other keys left untouched.

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The lines of one INI file, shared by clsIniFile and the per-user store.
namespace IniText {

struct Content {
    QStringList lines; // without their line ends
    bool crlf = false; // the file ended its lines with CR LF; a rewrite keeps that
    bool bom = false;  // the file began with a UTF-8 byte-order mark; a rewrite keeps it
};

// Reads a file; a missing file gives empty content. False only when the file exists but cannot be read.
bool Load(const QString &path, Content *out);
// Writes the whole file in one replace. An existing file keeps its permissions; a new one gets
// newFilePermissions. The folder must exist. False on any failure, leaving the old file as it was.
bool Save(const QString &path, const Content &content, QFileDevice::Permissions newFilePermissions);

// The raw text after the first "=" of the key's line in the first section of that name.
std::optional<QString> Value(const Content &content, const QString &section, const QString &key);
// Replaces the key's line, or adds it at the end of the section, or adds the section at the end.
void SetValue(Content &content, const QString &section, const QString &key, const QString &value);
// Adds an empty section at the end when there is none of that name.
void AddSection(Content &content, const QString &section);
// Section names in file order (each once, first spelling).
QStringList Sections(const Content &content);
// Key names of the first section of that name, in file order.
QStringList Keys(const Content &content, const QString &section);
// Removes the key's lines from the first section of that name; true when there was one.
bool RemoveValue(Content &content, const QString &section, const QString &key);
// Removes every section of that name with its lines; true when there was one.
bool RemoveSection(Content &content, const QString &section);

// The longest start of `text` that fits in `maxBytes` bytes of UTF-8, never splitting a character.
QString CutToBytes(const QString &text, int maxBytes);

} // namespace IniText

// One INI file. Every call opens, reads or rewrites and closes the file, so several instances (and
// programs) see each other's writes at once.
class clsIniFile
{
public:
    // The reason of the last refusal or failure ("没有指定 INI 文件", "写入失败", "不能读取"), or "".
    QString ErrorMsg;

    // Names the file (trimmed of spaces). bForce lets a write try even when the name is empty
    // (it then fails with "写入失败"); every caller names a file.
    void SpecifyIni(const QString &filePathName, bool bForce = false);
    QString FilePath() const { return mPath; }

    // Writes key=value (the file is created when missing, the folder never). False with ErrorMsg
    // "没有指定 INI 文件" when no file is named, "写入失败" when the file cannot be written.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    // The stored text unchanged (at most 255 bytes), "" when no file is named or the key is missing.
    QString ReadString(const QString &section, const QString &key);
    // The stored text trimmed of spaces (at most 511 bytes); `dflt` itself, of whatever type, when
    // the key is missing or its value is empty; "" when no file is named.
    QVariant ReadStringEx(const QString &section, const QString &key, const QVariant &dflt = QString());
    // The key's value as a whole number; 0 with ErrorMsg "不能读取" when the key is missing or does
    // not hold a number (a stored 0 reads as 0 and leaves ErrorMsg alone).
    int ReadInt(const QString &section, const QString &key);

private:
    bool fileNamed();
    int readIntOr(const QString &section, const QString &key, int dflt) const;

    QString mPath;
    bool mForce = false;
};
