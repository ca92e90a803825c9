/*
 * Carries the program from launch to its exit code. Main takes the instance lock, loads defaults
 * and system data behind a splash window, builds the main window and hands control to the event
 * loop. The lock lives in a file-wide pointer, and both ways out after it is taken give it back
 * through ReleaseInstance. A ProgramEnd thrown during preparation ends the run with its own code
 * before the loop starts.
 */
#include "shell/startup.h"

#include "core/globals.h"
#include "core/program_end.h"
#include "core/soft_parm.h"
#include "core/sys_init.h"
#include "platform/ui/dialogs.h"
#include "shell/frm_main.h"
#include "shell/frm_splash.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace mdlMain {

namespace {
std::unique_ptr<QLockFile> gInstanceLock;
std::function<void(bool)> gShowWzdFile;

QString lockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(App::EXEName + QStringLiteral(".lock"));
}
} // namespace

void SetShowWzdFile(std::function<void(bool)> showWzdFile)
{
    gShowWzdFile = std::move(showWzdFile);
}

bool IsPrevInstance()
{
    // Once this process holds the lock, a repeated call answers false without trying the file
    // again.
    if (gInstanceLock)
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath());
    lock->setStaleLockTime(0); // a lock left by a crashed run is recognised by its process id
    // A timeout of 0 tries once instead of waiting for the other copy to end.
    if (!lock->tryLock(0))
        return true;
    gInstanceLock = std::move(lock);
    return false;
}

void ReleaseInstance()
{
    gInstanceLock.reset();
}

// Blanks only: a leading tab is not trimmed, it cuts the line.
static QString trimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString CmdLineFrom(const QStringList &arguments)
{
    QString s = trimBlanks(arguments.join(QLatin1Char(' ')));
    const int tab = s.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        s.truncate(tab);
    // The cut at the slash can leave a blank behind, hence the second trim: "a b" /s becomes a b.
    const int slash = s.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        s.truncate(slash);
    s.remove(QLatin1Char('"'));
    return trimBlanks(s);
}

QString GetCmdLine()
{
    return CmdLineFrom(QCoreApplication::arguments().mid(1));
}

int Main()
{
    if (IsPrevInstance()) {
        ui::MsgBox(QStringLiteral("程序") + App::EXEName + QStringLiteral(" 已经运行！"), ui::vbCritical, gstrAppTitle);
        return 1;
    }
    // Declared outside the try block so that the window lasts through the event loop.
    std::unique_ptr<frmMain> mainWindow;
    try {
        mdlSoftParm::InitSoftDefault();
        auto splash = std::make_unique<frmSplash>();
        splash->show();
        ui::DoEvents();
        mdlSystem::InitSysInfo();
        splash->ShowTitle(); // the edition's caption, now that its row is read
        ui::DoEvents();
        mainWindow = std::make_unique<frmMain>();
        splash.reset();
        ui::DoEvents();
        mainWindow->show();
        ui::DoEvents();
        if (GetCmdLine().isEmpty() && gShowWzdFile)
            gShowWzdFile(true);
    } catch (const ProgramEnd &end) {
        ReleaseInstance();
        return end.Code;
    }
    const int code = QApplication::exec();
    // The window goes before the lock, so a new copy cannot start while this one is still closing
    // it.
    mainWindow.reset();
    ReleaseInstance();
    return code;
}

} // namespace mdlMain
