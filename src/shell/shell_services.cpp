/*
 * Free functions that the windows call for toolbars, files and outside programs. The toolbar
 * functions identify a button by its action's objectName: InitZCJTButtons sets that name on the
 * button it adds, and InitDlgIcons looks it up in the picture table. InitDlgIcons handles the
 * buttons present at the time of the call, so a button added later misses it. The functions that
 * open or start something check their input first and end without effect, or with a message, when
 * there is nothing to open.
 */
#include "shell/shell_services.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/command_bars.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

#include <array>

namespace mdlSystem {

namespace {

// Both members point at string literals, which live as long as the program, so the table can be
// constexpr and is not freed.
struct KeyIcon {
    const char *key;
    const char *themeName;
};

// The shared toolbar pictures by button key, taken from the desktop's icon theme. Keys the theme
// has no fitting picture for ("JZ", "bkjz", "HT", ...) are left out: their buttons keep theirs.
constexpr std::array kToolbarIcons{
    KeyIcon{"Delete", "edit-delete"},         KeyIcon{"AddNew", "document-new"},
    KeyIcon{"Sel", "edit-select-all"},        KeyIcon{"Del", "edit-delete"},
    KeyIcon{"Save", "document-save"},         KeyIcon{"ChartWizard", "x-office-presentation"},
    KeyIcon{"PrintPaperSet", "document-page-setup"}, KeyIcon{"Apply", "dialog-ok-apply"},
    KeyIcon{"SaveAs", "document-save-as"},    KeyIcon{"Excel", "x-office-spreadsheet"},
    KeyIcon{"Edit", "document-edit"},         KeyIcon{"ReName", "edit-rename"},
    KeyIcon{"First", "go-first"},             KeyIcon{"Pre", "go-previous"},
    KeyIcon{"Next", "go-next"},               KeyIcon{"Last", "go-last"},
    KeyIcon{"Exit", "application-exit"},      KeyIcon{"Close", "window-close"},
    KeyIcon{"Find", "edit-find"},             KeyIcon{"FindNext", "go-down-search"},
    KeyIcon{"FindPre", "go-up-search"},       KeyIcon{"Redo", "edit-redo"},
    KeyIcon{"Audit", "dialog-ok"},            KeyIcon{"Preview", "document-print-preview"},
    KeyIcon{"PrintPreview", "document-print-preview"}, KeyIcon{"UnAudit", "dialog-cancel"},
    KeyIcon{"Set", "preferences-system"},     KeyIcon{"SaveAdd", "document-save"},
    KeyIcon{"Undo", "edit-undo"},             KeyIcon{"Top", "go-top"},
    KeyIcon{"Bottom", "go-bottom"},           KeyIcon{"Up", "go-up"},
    KeyIcon{"Down", "go-down"},               KeyIcon{"Insert", "list-add"},
    KeyIcon{"Add", "list-add"},               KeyIcon{"AddSame", "edit-copy"},
    KeyIcon{"AddLike", "edit-copy"},          KeyIcon{"AddUser", "contact-new"},
    KeyIcon{"DelUser", "list-remove-user"},   KeyIcon{"DelNull", "edit-clear"},
    KeyIcon{"CheckUser", "system-users"},     KeyIcon{"Import", "document-import"},
    KeyIcon{"GroupAdd", "folder-new"},        KeyIcon{"GroupAddChild", "folder-new"},
    KeyIcon{"GroupEdit", "document-properties"}, KeyIcon{"GroupDel", "edit-delete"},
    KeyIcon{"Export", "document-export"},     KeyIcon{"Restore", "document-revert"},
    KeyIcon{"Backup", "document-save-as"},    KeyIcon{"Cancel", "process-stop"},
    KeyIcon{"Open", "document-open"},         KeyIcon{"OK", "dialog-ok"},
    KeyIcon{"Design", "preferences-desktop"}, KeyIcon{"SearchOrder", "system-search"},
    KeyIcon{"ReCode", "view-refresh"},        KeyIcon{"AdvSql", "system-search"},
    KeyIcon{"Employee", "system-users"},      KeyIcon{"Member", "avatar-default"},
    KeyIcon{"Customer", "x-office-address-book"}, KeyIcon{"Equip", "applications-engineering"},
};

// The comparison is exact and case-sensitive: "Del" and "Delete" need a row each, although they
// share a picture. An unknown key gives an empty icon.
QIcon toolbarIcon(const QString &key)
{
    for (const KeyIcon &k : kToolbarIcons) {
        if (key == QLatin1String(k.key)) {
            const QString name = QString::fromLatin1(k.themeName);
            // A picture name the current theme lacks also ends as an empty icon, which
            // InitDlgIcons takes as "leave the button alone".
            return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
        }
    }
    return {};
}

QString toolPath()
{
    return QDir(App::Path()).filePath(QStringLiteral("QxTool.exe"));
}

} // namespace

QString MissingFileText(const QString &path)
{
    return QStringLiteral("文件[") + path + QStringLiteral("]丢失，请重装或者修复后再运行！");
}

void GoWebURL(QString &address)
{
    // The parameter is a reference, so the caller's string is trimmed too.
    address = address.trimmed();
    try {
        // A bare "mailto:" without a recipient counts as no address, whatever its case.
        if (address.isEmpty() || address.compare(QLatin1String("mailto:"), Qt::CaseInsensitive) == 0) {
            ui::MsgBox(QStringLiteral("没有设置要打开的地址。"), ui::vbExclamation, gstrAppTitle);
            return;
        }
        bool opened = false;
        {
            // The inner block ends the wait cursor's life before the message box below can open.
            const ui::WaitCursor wait;
            opened = ui::ShellOpen(address); // what the desktop then does with it is its own affair
        }
        // A desktop without a program for the address opens nothing: say so, with the address to
        // use by hand.
        if (!opened) {
            // Mail gets its own wording, and mid(7) drops the seven characters of "mailto:" so
            // that the user sees the plain mail address.
            const bool mail = address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
            ui::MsgBox(mail ? QStringLiteral("没有找到可以发送邮件的程序。\r请把邮件发到：") + address.mid(7)
                            : QStringLiteral("没有找到可以打开它的程序。\r地址：") + address,
                       ui::vbExclamation, gstrAppTitle);
        }
    } catch (const std::exception &e) {
        // Standard exceptions end here in the log; the caller gets no sign of them.
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("GoWebURL"), address, 0,
                             QString::fromLocal8Bit(e.what()));
    }
}

bool SavePicToField(Recordset &rs, const QString &field, const QString &path)
{
    QFile file(path);
    // Nothing to store is not treated as an error: the user is told, the field is not touched and
    // the result is still true.
    if (!file.exists() || file.size() == 0) {
        ui::MsgBox(path + QStringLiteral(" 无 内 容 或 不 存 在 !"), ui::vbOKOnly, gstrAppTitle);
        return true;
    }
    // A file can exist and still refuse to open; this is logged without a message box and gives
    // false.
    if (!file.open(QIODevice::ReadOnly)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("SavePicToField"), QString(), 75,
                             file.errorString());
        return false;
    }
    // The whole file is held in memory at once; the file itself closes when the function returns.
    const QByteArray bytes = file.readAll();
    // Emptied first, then the whole file: the field holds exactly its bytes.
    if (!rs.SetValue(field, QVariant()) || !rs.SetValue(field, bytes)) {
        mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), QStringLiteral("SavePicToField"), QString(), 3265,
                             mdlFile::ErrorDescription(3265));
        return false;
    }
    return true;
}

void SetToolBarIconSize(CommandBars *commandBars, int sizeCode)
{
    // Set before any check, so the code is remembered even without a toolbar or with a code
    // outside 0 to 2.
    glngShowIconSize = sizeCode;
    // Bar stays null when there are no command bars or the second bar is no QToolBar; the steps
    // below that need it are then skipped.
    auto *bar = commandBars ? qobject_cast<QToolBar *>(commandBars->Bar(2)) : nullptr;
    static constexpr std::array<int, 3> kPixels{16, 24, 32};
    // The range test guards the array index: code 1 reads 24, while 3 or -1 would read outside the
    // array and so leaves the size as it is.
    if (bar && sizeCode >= 0 && sizeCode < int(kPixels.size()))
        bar->setIconSize(QSize(kPixels[sizeCode], kPixels[sizeCode]));
    mdlReg::SaveRegSetting(QStringLiteral("ShowIconSize"), sizeCode);
    if (bar) {
        bar->updateGeometry();
        // activate() lays the window out at once instead of at the next event; it applies just
        // when the bar sits directly in a QMainWindow.
        if (auto *frame = qobject_cast<QMainWindow *>(bar->parentWidget()); frame && frame->layout())
            frame->layout()->activate();
    }
}

void InitZCJTButtons(int gridKind, QToolBar *toolbar)
{
    if (gridKind != 5076 || !toolbar)
        return;
    const QList<QAction *> buttons = toolbar->actions();
    if (!buttons.isEmpty())
        toolbar->removeAction(buttons.first()); // its owner keeps it
    // The toolbar is the parent and deletes the new action with itself.
    auto *zcjt = new QAction(QStringLiteral("资产计提"), toolbar);
    zcjt->setObjectName(QStringLiteral("ZCJT"));
    // The list is read again after the removal, so the new button goes before the current first
    // one: A, B, C becomes ZCJT, B, C. A null position appends, which covers a bar left empty.
    const QList<QAction *> rest = toolbar->actions();
    toolbar->insertAction(rest.isEmpty() ? nullptr : rest.first(), zcjt);
}

void InitDlgIcons(QToolBar *toolbar)
{
    if (!toolbar)
        return;
    for (QAction *button : toolbar->actions()) {
        // Without a name there is no key to look up.
        if (button->isSeparator() || button->objectName().isEmpty())
            continue;
        const QIcon icon = toolbarIcon(button->objectName());
        // Setting an empty icon would wipe the picture the button already has.
        if (!icon.isNull())
            button->setIcon(icon);
    }
    mdlReg::ApplyFormLan(toolbar, QStringLiteral("ToolBar"), QStringLiteral("ToolBar"));
}

void RunTool(int id)
{
    const QString path = toolPath();
    // Checked before the id, so with the tool missing an id outside the list gets the message as
    // well.
    if (!QFileInfo::exists(path)) {
        ui::MsgBox(MissingFileText(path), ui::vbExclamation, gstrAppTitle);
        return;
    }
    QString arg;
    switch (id) {
    case 1104: arg = QStringLiteral("1"); break;
    case 1027: arg = QStringLiteral("2"); break;
    case 1030: arg = QStringLiteral("3"); break;
    case 1028: arg = QStringLiteral("4"); break;
    case 1160: arg = QStringLiteral("5"); break;
    default: return;
    }
    ui::StartProgram(path, {arg}, App::Path());
}

void OpenLinkItem(int id)
{
    // Id 1651 gives index 0 and 1655 gives 4; the real size of gstrExternExe sets the upper limit.
    const int index = id - 1651;
    if (index < 0 || index >= int(gstrExternExe.size()))
        return;
    const QString &entry = gstrExternExe[index];
    if (entry.isEmpty())
        return;
    // An entry without "|" is taken whole; one that begins with "|" gives an empty target and
    // opens nothing.
    const QString target = entry.section(QLatin1Char('|'), 0, 0);
    if (!target.isEmpty())
        ui::ShellOpen(target);
}

} // namespace mdlSystem
