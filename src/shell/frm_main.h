#pragma once
// The one main window: the frame of the workbench and the owner of every working window. It
// carries the menu bar and the toolbar "标准" (numbered commands, see CommandBars), the status
// bar with its five panels and the progress bar of long operations.

#include "core/progress.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class CommandBars;
class QAction;
class SkinFramework;
class QCloseEvent;
class QLabel;
class QMdiArea;
class QProgressBar;
class QTimer;

class frmMain : public QMainWindow, public Progress::Display
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The main window while one exists, otherwise nullptr.
    static frmMain *instance();

    // True for a window that UnloadDlg is closing: it is no longer found, nor used again.
    static bool IsUnloading(const QWidget *window);
    // How the run ends at once (a duplicate login, the account-set chooser closed from a
    // command): by default the event loop is left with `code`, without the close question and
    // without the unload steps. Tests put their own in; an empty one restores the default.
    static void SetRunEnd(std::function<void(int code)> end);

    // The loading of the colour and size groups with their list texts, run by OpenFile after the
    // user's rights; the subsystem of the size-and-colour goods registers it. None: no groups.
    static void SetFZGroupLoader(std::function<void()> loader);

    // True once an account set has been opened with a login in this window.
    bool mblnLoggedIn = false;

    // Finishes opening an account set. Without a connection (gDbData) it connects the default
    // account file (made from the template when missing) and asks for a login; a failed
    // connection or a cancelled login stops the opening with no account set, no user, an empty
    // rights table and only opening an account set, exit and about available. Then it reads the
    // set's version, loads its drop-down definitions, units, currencies and parameters, the
    // user's rights and the colour and size groups, and names the set and the user in the status bar
    // and the caption, opens the workbench (unless it is open) and starts the reminder timer.
    // The start-up's account-set chooser calls it through mdlSystem::WzdHooks.
    void OpenFile();

    // A command of the window's own that a workbench icon raises, as a menu item of the caption
    // `caption` would: the right check, then the window's action. The equipment plans and
    // records have no case in the dispatcher, only here.
    void RunIconCommand(int id, const QString &caption);
    // Whether the window has an action of its own for `id` that would do something now, in an
    // edition that offers the command.
    bool OffersOwnCommand(int id) const;

    // ---- progress display of long operations ----
    // Shows strProg in status panel 1 and the bar, at 0, over panel 2; shows the status bar when
    // the user had hidden it; lets the window repaint once.
    void SetProgressOn(const QString &strProg) override;
    // 100 and more show 100; smaller values are handed to the bar as they are.
    void SetProgressValue(int lngProg) override;
    // Moves the bar on by lngStep, at most to 100. No repaint: the caller's loop yields.
    void SetProgressStep(int lngStep) override;
    int GetProgressValue() const override;
    // Empties status panel 1 and hides the bar; the status bar stays visible. strProg is not used.
    void SetProgressOff(const QString &strProg = {}) override;

    // ---- window lookup ----
    // The workbench ("frmDocument") when it is the current child window, otherwise nullptr.
    QWidget *GetActiveDoc() const;
    // The first loaded window whose name (objectName) is sName, compared case-sensitively:
    // this window, then the windows it owns in the order they were made, then windows without
    // an owner. nullptr when none.
    QWidget *GetActiveFormByName(const QString &sName) const;
    // Closes the first loaded window named sDlgName; once closed it is unloaded (deleted) and no
    // longer found. A window that refuses to close stays. Nothing when none is loaded.
    void UnloadDlg(const QString &sDlgName);

    // ---- command bars ----
    // Removes the 操作 menu and the unused tools, adds the user tools and the language items.
    void InitMenuTheme(CommandBars *cmdBars);
    // Icon size of the toolbar "标准": mode 0 = 16, 1 = 24, 2 = 32 pixels; another mode keeps
    // the size. The mode becomes glngShowIconSize.
    void InitToolBarTherme(CommandBars *commandBars, int lShowIconSize);

    CommandBars *CmdBars() const { return m_cmdBars; }
    // The skin engine of the program's windows.
    SkinFramework *Skin() const { return m_skin; }
    // Gives every loaded window, this one included, the interface font size now set.
    void LoadCtrlFontAll();
    // The minute timers: reminders and the daily web page (on from the first opened account
    // set), and the duplicate-login watch with the login record's heartbeat (on from the load).
    QTimer *TimUpdate() const { return m_timUpdate; }
    QTimer *TimDog() const { return m_timDog; }
    QMdiArea *MdiArea() const { return m_mdiArea; }
    // Status panel 1 to 5; nullptr for another index.
    QLabel *StatusPanel(int index) const;
    QProgressBar *ProgressBar() const { return m_pgbProgress; }

public slots:
    // ---- the minute timers ----
    // Tick n (counted over the window's life): with the reminders on, tick 1 shows them, and with
    // the repeat on every tick that is a multiple of the period; at tick 3 the web address
    // gstrURL opens unless the setting "ShowDate" says it already did today.
    void timUpdate_Timer();
    // Once an account set is open with a login: ends the run when the user has logged in on
    // another workstation; the check also renews this run's login record.
    void timDog_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void CmdBars_Execute(QAction *control);
    void CmdBars_Update(QAction *control);

private:
    void BuildCommandBars();
    void BuildStatusBar();
    void MDIForm_Load();
    void MDIForm_Unload();
    void SetStatusText(const QString &text);
    void PlaceProgressBar();
    void FitProgressBar();
    void ArrangeChildren(int arrangement);
    QList<QWidget *> LoadedForms() const;
    // Shows the login on gDbData; true when a user logged in (the user's globals are then set).
    bool LoginToAccountSet();
    // Leaves the window as a failed opening must: no account set, no user, no rights.
    void StopOpening();

    // ---- command handling (main_commands.cpp) ----
    // The window's own action of command `id`; false when the window has none, and the id goes
    // on to the workbench.
    bool RunOwnCommand(int id, const QString &caption, QWidget *workbench);
    // Whether the window's own action of `id` would do something now.
    bool OwnCommandAvailable(int id) const;
    // Switch user (1078, 1183).
    void Relogin();
    // The widget of the current child window, or nullptr.
    QWidget *ActiveChild() const;
    // The control the edit commands act on: the focused control of the working window the user
    // left for the menu or toolbar, otherwise the one inside the current child window; nullptr
    // for none.
    QWidget *ActiveControl() const;
    // Follows the focus, to know that working window (m_workControl).
    void NoteFocus(QWidget *old, QWidget *now);
    // Closes the workbench after the user agreed to (commands 57601 and 1188).
    void CloseWorkbench(QWidget *workbench);
    // The run ends at once with `code`.
    void EndRun(int code);

    CommandBars *m_cmdBars = nullptr;
    SkinFramework *m_skin = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    QList<QLabel *> m_panels;
    QProgressBar *m_pgbProgress = nullptr;
    QTimer *m_timUpdate = nullptr;
    QTimer *m_timDog = nullptr;
    // Ticks of timUpdate since the first account set was opened.
    int m_updateTicks = 0;
    // The last opening of an account set was stopped (failed connection, cancelled login).
    bool m_openingStopped = false;
    // The focused control of the last working window (a window of its own owned by this one)
    // while the user has not worked inside this window since.
    QPointer<QWidget> m_workControl;
};
