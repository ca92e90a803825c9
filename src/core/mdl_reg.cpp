#include "core/mdl_reg.h"

#include "core/globals.h"
#include "core/lan_captions.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <limits>
#include <memory>

namespace mdlReg {

namespace {

QString DefaultRoot()
{
    return QStringLiteral("SOFTWARE\\QXSoft\\") + App::EXEName;
}

struct ModuleState {
    // The paths the start-up sets, so that nothing lands under a rootless key before it runs.
    QString regRoot = DefaultRoot();
    QString regPostion = DefaultRoot() + QStringLiteral("\\Postion");
    QString regSetting = DefaultRoot() + QStringLiteral("\\Setting");
    bool iniMode = false;
    std::unique_ptr<clsIniFile> iniFile;
    bool posInDb = false;
    DbTool *dbPos = nullptr;
};

ModuleState &State()
{
    static ModuleState state;
    return state;
}

bool UseUserStore(bool forceReg)
{
    return forceReg || !State().iniMode || !State().iniFile;
}

// How a value is kept in the per-user store.
enum class StoreAs { Nothing, Number, Text };

// Truth values and the whole-number kinds the store keeps as numbers without a range check.
bool IsSmallWhole(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Values that are empty (invalid), null (a database NULL) or of a kind without a text form.
bool HasText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (IsSmallWhole(value.typeId()))
        return true;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QString:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

// The text form of a value, as settings have always been written: "True"/"False", the general
// number text, "yyyy-MM-dd" for a date without time, "yyyy-MM-dd HH:mm:ss" with one. An empty
// value gives "".
QString TextOf(const QVariant &value)
{
    if (!value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return vb::BoolText(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::NumText(value.toDouble());
    case QMetaType::QDate:
        return vb::DateText(value.toDate());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? vb::DateText(dt.date()) : vb::DateTimeText(dt);
    }
    default:
        return value.toString();
    }
}

StoreAs StoreKind(const QVariant &value)
{
    if (!HasText(value))
        return StoreAs::Nothing;
    if (IsSmallWhole(value.typeId()))
        return StoreAs::Number;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        // A whole number beyond 32 bits keeps its digits as text rather than being cut.
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        return ok && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()
                   ? StoreAs::Number
                   : StoreAs::Text;
    }
    default:
        return StoreAs::Text;
    }
}

} // namespace

void InitRegPath(const QString &root, const QString &postionName, const QString &settingName)
{
    ModuleState &s = State();
    s.regRoot = root;
    s.regPostion = root + QLatin1Char('\\') + postionName;
    s.regSetting = root + QLatin1Char('\\') + settingName;
}

void SetIniFile(const QString &path)
{
    ModuleState &s = State();
    s.iniMode = true;
    s.iniFile = std::make_unique<clsIniFile>();
    s.iniFile->SpecifyIni(path, true);
}

void Reset()
{
    ModuleState &s = State();
    s.iniMode = false;
    s.iniFile.reset();
    s.posInDb = false;
    s.dbPos = nullptr;
    InitRegPath(DefaultRoot(), QStringLiteral("Postion"), QStringLiteral("Setting"));
}

QVariant GetRegSetting(const QString &name, const QVariant &dft)
{
    return GetKeyValue(RegRoot::CurrentUser, State().regSetting, name, dft, false);
}

void SaveRegSetting(const QString &name, const QVariant &value)
{
    SetKeyValue(RegRoot::CurrentUser, State().regSetting, name, value, false);
}

QVariant GetKeyValue(RegRoot root, const QString &keyPath, const QString &name, const QVariant &dft, bool forceReg)
{
    if (UseUserStore(forceReg)) {
        if (root != RegRoot::CurrentUser)
            return dft;
        const UserStore::Value v = UserStore::ReadValue(keyPath, name);
        switch (v.kind) {
        case UserStore::Kind::Text: {
            // Text ends at its first NUL, as the stored texts always did.
            const qsizetype nul = v.text.indexOf(QChar(0));
            return nul < 0 ? v.text : v.text.left(nul);
        }
        case UserStore::Kind::Number:
            return int(v.number);
        default:
            return dft;
        }
    }
    return State().iniFile->ReadStringEx(keyPath, name, TextOf(dft));
}

void SetKeyValue(RegRoot root, const QString &keyPath, const QString &name, const QVariant &value, bool forceReg)
{
    if (UseUserStore(forceReg)) {
        if (root != RegRoot::CurrentUser)
            return;
        switch (StoreKind(value)) {
        case StoreAs::Number:
            UserStore::WriteNumber(keyPath, name,
                                   value.typeId() == QMetaType::Bool ? (value.toBool() ? -1 : 0)
                                                                     : qint32(value.toLongLong()));
            break;
        case StoreAs::Text:
            UserStore::WriteText(keyPath, name, TextOf(value));
            break;
        case StoreAs::Nothing:
            break;
        }
        return;
    }
    if (value.isValid() && !HasText(value))
        return; // a null or a value without a text form writes nothing
    State().iniFile->WriteString(keyPath, name, TextOf(value));
}

int GetRegLong(const QString &keyPath, const QString &name, int dft)
{
    const UserStore::Value v = UserStore::ReadValue(keyPath, name);
    return v.kind == UserStore::Kind::Number ? int(v.number) : dft;
}

void DelRegSetting()
{
    UserStore::DeleteKey(State().regSetting);
}

void DelRegPostion()
{
    DelRegKey(RegRoot::CurrentUser, State().regPostion);
}

bool DelRegKey(RegRoot root, const QString &keyPath)
{
    if (root != RegRoot::CurrentUser || !UserStore::KeyExists(keyPath))
        return false;
    if (UserStore::DeleteKey(keyPath))
        return true;
    // The key still has sub-keys: delete them one by one, always the first, then the key.
    for (;;) {
        const QStringList subKeys = UserStore::SubKeys(keyPath);
        if (subKeys.isEmpty())
            break;
        if (!DelRegKey(root, keyPath + QLatin1Char('\\') + subKeys.constFirst()))
            break;
    }
    return UserStore::DeleteKey(keyPath);
}

// ---- window positions ----

void SetPosDB(DbTool *db)
{
    State().posInDb = true;
    State().dbPos = db;
}

bool PosInDB()
{
    return State().posInDb;
}

DbTool *PosDB()
{
    return State().dbPos;
}

QString PostionKey(const QString &windowKey)
{
    return State().regPostion + QLatin1Char('\\') + windowKey;
}

// ---- language of windows ----

void ApplyFormLan(QObject *target, const QString &name, const QString &caption)
{
    // Translator mode collects first, so every caption has its row before it is applied.
    if (gvarLanDebug == 1 && gvarLanKind == 1)
        SerialLan(target, name, caption, false);
    if (gvarLanMul == 1 && gvarLanKind == 1)
        SerialLan(target, name, caption, true);
}

} // namespace mdlReg
