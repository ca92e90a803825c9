#include "window_kit/form_pos.h"

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/user_store.h"
#include "platform/sys/vb_error.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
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
#include <QWidget>
#include <algorithm>
#include <memory>

namespace mdlReg {

namespace {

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

// The place of a window is that of its MDI frame (the whole child window) when it has one. A
// top-level window is kept by its client area, stored and restored alike: the frame the window
// manager draws around it is not known until the window is mapped, which is after the window has
// taken its place at its first showing, so a place that counted the frame on one side and not on
// the other would move the window by the frame's size at every reopening.
Place Current(QWidget *form)
{
    const QRect r = Frame(form)->geometry();
    return {StateOf(Frame(form)), vb::PixelsToTwipsX(r.x()), vb::PixelsToTwipsY(r.y()), vb::PixelsToTwipsX(r.width()),
            vb::PixelsToTwipsY(r.height())};
}

// Takes the form's current value for every 0 of `given`.
Place WithCurrent(const Place &given, const Place &cur)
{
    return {given.state ? given.state : cur.state, given.left ? given.left : cur.left,
            given.top ? given.top : cur.top, given.width ? given.width : cur.width,
            given.height ? given.height : cur.height};
}

// The frame around a top-level window's client area; none while the window manager has not told it.
QMargins KnownFrame(const QWidget *w)
{
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The frame a top-level window will get: its own once known, else that of the window that owns
// it, which the same window manager framed.
QMargins ExpectedFrame(const QWidget *w)
{
    const QMargins own = KnownFrame(w);
    if (!own.isNull())
        return own;
    const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? KnownFrame(owner) : QMargins();
}

void Move(QWidget *form, bool sizeOnly, const Place &p)
{
    QWidget *w = Frame(form);
    const QSize size(vb::TwipsToPixelsX(p.width), vb::TwipsToPixelsY(p.height));
    const QPoint pos(vb::TwipsToPixelsX(p.left), vb::TwipsToPixelsY(p.top));
    if (sizeOnly) {
        w->resize(size);
        return;
    }
    const QScreen *screen = w->isWindow() ? QGuiApplication::screenAt(pos + QPoint(size.width() / 2, 10)) : nullptr;
    if (w->isWindow() && !screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        w->setGeometry(QRect(pos, size));
        return;
    }
    // The frame is kept on the screen with its title bar; the client area is what is placed.
    const QMargins margins = ExpectedFrame(w);
    const QRect frame = FrameOnScreen(QRect(pos, size).marginsAdded(margins), margins.top(), screen->availableGeometry());
    w->setGeometry(frame.marginsRemoved(margins));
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

std::unique_ptr<Recordset> OpenPosRow(const QString &windowKey)
{
    DbTool *db = PosDB();
    if (!db)
        return nullptr;
    return db->OpenRecordset(QStringLiteral("SELECT * FROM RegPostion WHERE Name = ?"), {windowKey});
}

int Whole(const Recordset &rs, const QString &column)
{
    return int(vb::CLng(vb::Val(rs.Text(column))));
}

} // namespace

// ---- window positions ----

QRect FrameOnScreen(const QRect &frame, int titleHeight, const QRect &avail)
{
    const int width = std::min(frame.width(), avail.width());
    const int height = std::min(frame.height(), avail.height());
    const int grab = std::min(width, 120); // enough of the title bar to take hold of
    const int title = std::max(titleHeight, 30);
    const int x = std::clamp(frame.x(), avail.left() - width + grab, std::max(avail.left(), avail.right() - grab));
    const int y = std::clamp(frame.y(), avail.top(), std::max(avail.top(), avail.bottom() - title));
    return {x, y, width, height};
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
    if (PosInDB()) {
        LoadFormPosDB(form, suffix, false, 0, 0, 0, 0, 0);
        return;
    }
    Place p = WithCurrent({state, left, top, width, height}, Current(form));
    const QString key = WindowKey(form, suffix);
    const QString regKey = PostionKey(key);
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
    if (PosInDB()) {
        SaveFormPosDB(form, suffix);
        return;
    }
    const Place p = Current(form);
    const QString regKey = PostionKey(WindowKey(form, suffix));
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
    return PostionKey(form->objectName());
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
    const QString all = GetKeyValue(RegRoot::CurrentUser, ComboKey(form), combo->objectName(), 0, true).toString();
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

// ---- font of windows ----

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
