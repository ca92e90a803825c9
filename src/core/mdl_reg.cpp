#include "core/mdl_reg.h"

#include "core/globals.h"
#include "core/lan_captions.h"
#include "platform/db/dbtool.h"
#include "platform/sys/ini_file.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QScreen>
#include <QTime>
#include <QWidget>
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

// ---- window geometry ----

struct Place {
    int state = 0; // 0 normal, 1 minimised, 2 maximised
    int left = 0;  // twips
    int top = 0;
    int width = 0;
    int height = 0;
};

// The window that carries the form: its MDI frame when it has one.
QWidget *Frame(QWidget *form)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        return sub;
    return form;
}

int StateOf(const QWidget *w)
{
    const Qt::WindowStates s = w->windowState();
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

// The place of a window is that of its MDI frame (the whole child window) when it has one, and of
// its client area when it is a top-level window: the window manager draws that frame, and its size
// is unknown until the window is shown, so a place of the client area comes back unchanged.
Place Current(QWidget *form)
{
    QWidget *w = Frame(form);
    const QRect r = w->geometry();
    return {StateOf(w), vb::PixelsToTwipsX(r.x()), vb::PixelsToTwipsY(r.y()), vb::PixelsToTwipsX(r.width()),
            vb::PixelsToTwipsY(r.height())};
}

// Takes the form's current value for every 0 of `given`.
Place WithCurrent(const Place &given, const Place &cur)
{
    return {given.state ? given.state : cur.state, given.left ? given.left : cur.left,
            given.top ? given.top : cur.top, given.width ? given.width : cur.width,
            given.height ? given.height : cur.height};
}

// A top-level window's place moved so that its title bar lies on a screen: a stored place from
// a larger or a second screen no longer hides the window where nobody can grab it.
QPoint OnScreen(const QWidget *w, QPoint pos, QSize size)
{
    if (!w->isWindow())
        return pos;
    const QScreen *screen = QGuiApplication::screenAt(pos + QPoint(size.width() / 2, 10));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return pos;
    const QRect avail = screen->availableGeometry();
    const int grab = std::min(size.width(), 120); // enough of the title bar to take hold of
    pos.setX(std::clamp(pos.x(), avail.left() - size.width() + grab, std::max(avail.left(), avail.right() - grab)));
    pos.setY(std::clamp(pos.y(), avail.top(), std::max(avail.top(), avail.bottom() - 30)));
    return pos;
}

void Move(QWidget *form, bool sizeOnly, const Place &p)
{
    QWidget *w = Frame(form);
    const QSize size(vb::TwipsToPixelsX(p.width), vb::TwipsToPixelsY(p.height));
    if (sizeOnly)
        w->resize(size);
    else
        w->setGeometry(QRect(OnScreen(w, QPoint(vb::TwipsToPixelsX(p.left), vb::TwipsToPixelsY(p.top)), size), size));
}

void SetState(QWidget *form, int state)
{
    QWidget *w = Frame(form);
    Qt::WindowStates s = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    w->setWindowState(s);
}

QString WindowKey(const QWidget *form, const QString &suffix)
{
    return form->objectName() + suffix;
}

QString PositionKey(const QString &windowKey)
{
    return State().regPostion + QLatin1Char('\\') + windowKey;
}

std::unique_ptr<Recordset> OpenPosRow(const QString &windowKey)
{
    if (!State().dbPos)
        return nullptr;
    return State().dbPos->OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {windowKey});
}

int Whole(const Recordset &rs, const QString &column)
{
    return int(vb::CLng(vb::Val(rs.Text(column))));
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

void LoadFormPos(QWidget *form, bool sizeOnly, int left, int top, int width, int height, int state)
{
    LoadFormPosEx(form, QString(), sizeOnly, left, top, width, height, state);
}

void LoadFormPosEx(QWidget *form, const QString &suffix, bool sizeOnly, int left, int top, int width,
                   int height, int state)
{
    if (!form)
        return;
    if (State().posInDb) {
        LoadFormPosDB(form, suffix, false, 0, 0, 0, 0, 0);
        return;
    }
    Place p = WithCurrent({state, left, top, width, height}, Current(form));
    const QString key = WindowKey(form, suffix);
    const QString regKey = PositionKey(key);
    if (UserStore::KeyExists(regKey)) {
        p.state = GetRegLong(regKey, QStringLiteral("State"), p.state);
        p.left = GetRegLong(regKey, QStringLiteral("Left"), p.left);
        p.top = GetRegLong(regKey, QStringLiteral("Top"), p.top);
        p.width = GetRegLong(regKey, QStringLiteral("Width"), p.width);
        p.height = GetRegLong(regKey, QStringLiteral("Height"), p.height);
    }
    Move(form, sizeOnly, p);
    SetState(form, p.state == 1 ? 0 : p.state);
    ApplyFormLan(form, key, form->windowTitle());
    LoadCtrlFont(form);
}

void LoadFormPosDB(QWidget *form, const QString &suffix, bool sizeOnly, int left, int top, int width,
                   int height, int state)
{
    if (!form)
        return;
    Place p = WithCurrent({state, left, top, width, height}, Current(form));
    const QString key = WindowKey(form, suffix);
    // Any failure of the table leaves the designed position and goes on.
    if (auto rs = OpenPosRow(key)) {
        if (rs->RecordCount() > 0) {
            p = {Whole(*rs, QStringLiteral("State")), Whole(*rs, QStringLiteral("Left")),
                 Whole(*rs, QStringLiteral("Top")), Whole(*rs, QStringLiteral("Width")),
                 Whole(*rs, QStringLiteral("Height"))};
        } else {
            rs->AddNew();
            rs->SetValue(QStringLiteral("Name"), key);
            rs->SetValue(QStringLiteral("State"), p.state);
            rs->SetValue(QStringLiteral("Left"), p.left);
            rs->SetValue(QStringLiteral("Top"), p.top);
            rs->SetValue(QStringLiteral("Width"), p.width);
            rs->SetValue(QStringLiteral("Height"), p.height);
            rs->Update();
        }
    }
    // A window too small to find again opens at a usable size.
    if (p.width < 500)
        p.width = 3000;
    if (p.height < 500)
        p.height = 3000;
    Move(form, sizeOnly, p);
    SetState(form, p.state == 1 ? 0 : p.state);
    ApplyFormLan(form, key, form->windowTitle());
    LoadCtrlFont(form);
}

void SaveFormPos(QWidget *form)
{
    SaveFormPosEx(form, QString());
}

void SaveFormPosEx(QWidget *form, const QString &suffix)
{
    if (!form)
        return;
    if (State().posInDb) {
        SaveFormPosDB(form, suffix);
        return;
    }
    const Place p = Current(form);
    const QString regKey = PositionKey(WindowKey(form, suffix));
    if (!UserStore::CreateKey(regKey))
        return;
    UserStore::WriteNumber(regKey, QStringLiteral("State"), p.state);
    // A maximised or minimised window keeps the last normal position it had.
    if (p.state == 0) {
        UserStore::WriteNumber(regKey, QStringLiteral("Left"), p.left);
        UserStore::WriteNumber(regKey, QStringLiteral("Top"), p.top);
        UserStore::WriteNumber(regKey, QStringLiteral("Width"), p.width);
        UserStore::WriteNumber(regKey, QStringLiteral("Height"), p.height);
    }
}

void SaveFormPosDB(QWidget *form, const QString &suffix)
{
    if (!form)
        return;
    const Place p = Current(form);
    const QString key = WindowKey(form, suffix);
    auto rs = OpenPosRow(key);
    if (!rs)
        return;
    if (rs->RecordCount() == 0)
        rs->AddNew();
    rs->SetValue(QStringLiteral("Name"), key);
    rs->SetValue(QStringLiteral("State"), p.state);
    if (p.state == 0) {
        rs->SetValue(QStringLiteral("Left"), p.left);
        rs->SetValue(QStringLiteral("Top"), p.top);
        rs->SetValue(QStringLiteral("Width"), p.width);
        rs->SetValue(QStringLiteral("Height"), p.height);
    }
    rs->Update();
}

// ---- remembered combo-box entries ----

namespace {
QString ComboKey(const QWidget *form)
{
    return PositionKey(form->objectName());
}
} // namespace

void SaveComboList(QWidget *form, QComboBox *combo)
{
    if (!form || !combo)
        return;
    QString all;
    for (int i = 0; i < combo->count(); ++i)
        all += combo->itemText(i) + QLatin1Char('\r');
    SetKeyValue(RegRoot::CurrentUser, ComboKey(form), combo->objectName(), all, true);
}

void LoadComboList(QWidget *form, QComboBox *combo)
{
    if (!form || !combo)
        return;
    const QString all = TextOf(GetKeyValue(RegRoot::CurrentUser, ComboKey(form), combo->objectName(), 0, true));
    // Every entry ends with a carriage return; text after the last one is not an entry.
    qsizetype from = 0;
    for (qsizetype cr = all.indexOf(QLatin1Char('\r')); cr >= 0; cr = all.indexOf(QLatin1Char('\r'), from)) {
        combo->addItem(all.mid(from, cr - from));
        from = cr + 1;
    }
}

void ClearComboList(QWidget *form, QComboBox *combo)
{
    if (!form || !combo)
        return;
    SetKeyValue(RegRoot::CurrentUser, ComboKey(form), combo->objectName(), QString(), true);
}

// ---- language and font of windows ----

void ApplyFormLan(QObject *target, const QString &name, const QString &caption)
{
    // Translator mode collects first, so every caption has its row before it is applied.
    if (gvarLanDebug == 1 && gvarLanKind == 1)
        SerialLan(target, name, caption, false);
    if (gvarLanMul == 1 && gvarLanKind == 1)
        SerialLan(target, name, caption, true);
}

namespace {

// A control's font as designed, kept the first time its size changes so that a window that is
// set back to the normal size gets it again; and whether that font was the control's own.
const char *const kDesignFont = "designFont";
const char *const kDesignFontOwn = "designFontOwn";

void KeepDesignFont(QWidget *w)
{
    if (w->property(kDesignFont).isValid())
        return;
    w->setProperty(kDesignFont, w->font());
    w->setProperty(kDesignFontOwn, w->testAttribute(Qt::WA_SetFont));
}

void RestoreDesignFont(QWidget *w)
{
    const QVariant design = w->property(kDesignFont);
    if (!design.isValid())
        return;
    // A font that was inherited is inherited again.
    w->setFont(w->property(kDesignFontOwn).toBool() ? design.value<QFont>() : QFont());
    w->setProperty(kDesignFont, QVariant());
    w->setProperty(kDesignFontOwn, QVariant());
}

void SetPoints(QWidget *w, int points)
{
    KeepDesignFont(w);
    QFont font = w->font();
    if (font.pointSize() == points)
        return;
    font.setPointSize(points);
    w->setFont(font);
}

// Controls that show a caption: labels, check boxes, option and command buttons, frames.
bool IsCaptionControl(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
           || qobject_cast<const QGroupBox *>(w);
}

// Controls whose whole font takes the size: grids, trees and lists, tab strips.
bool IsWholeControl(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTabBar *>(w);
}

// Controls that keep their font, with whatever they are made of: text boxes, drop-down lists,
// up-downs, menus, toolbars and the status bar.
bool KeepsFont(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QMenuBar *>(w)
           || qobject_cast<const QMenu *>(w) || qobject_cast<const QToolBar *>(w)
           || qobject_cast<const QStatusBar *>(w) || qobject_cast<const QMdiArea *>(w);
}

// The controls of a window that take the size, in the order of the window's children; windows of
// their own inside it are forms of their own.
void CollectFontControls(const QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow() || qobject_cast<QMdiSubWindow *>(w) || KeepsFont(w))
            continue;
        if (IsWholeControl(w) || IsCaptionControl(w)) {
            out.append(w);
            if (qobject_cast<QGroupBox *>(w))
                CollectFontControls(w, out);
            continue;
        }
        CollectFontControls(w, out);
    }
}

} // namespace

void LoadCtrlFont(QWidget *form)
{
    if (!form)
        return;
    int points = 0;
    if (gstrSysFontSize == QLatin1String("MiddleSize"))
        points = 11;
    else if (gstrSysFontSize == QLatin1String("LargeSize"))
        points = 13;
    if (points == 0) {
        // A window shown at a larger size before goes back to its design; a new one is unchanged.
        RestoreDesignFont(form);
        for (QWidget *w : form->findChildren<QWidget *>())
            RestoreDesignFont(w);
        return;
    }
    if (IsWholeControl(form)) {
        SetPoints(form, points);
        return;
    }
    QList<QWidget *> controls;
    CollectFontControls(form, controls);
    // A frame's font would pass to the controls inside it: those that are not enlarged themselves
    // keep the font they have now.
    QList<QPair<QWidget *, QFont>> keep;
    for (QWidget *control : std::as_const(controls)) {
        if (!qobject_cast<QGroupBox *>(control))
            continue;
        for (QObject *child : control->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow() && !controls.contains(w) && !w->testAttribute(Qt::WA_SetFont))
                keep.append({w, w->font()});
        }
    }
    for (QWidget *control : std::as_const(controls))
        SetPoints(control, points);
    for (const auto &[w, font] : std::as_const(keep)) {
        KeepDesignFont(w);
        // The size made the control's own, or the font would still be taken from the frame.
        QFont pinned = font;
        pinned.setPointSizeF(font.pointSizeF());
        w->setFont(pinned);
    }
}

} // namespace mdlReg
