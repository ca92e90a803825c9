#pragma once
// The navigation workbench: the one child window of the main window once an account set is open,
// and the user's start page. A column of page tabs (purchasing, sales, stock, ...), the function
// icons of the chosen page with a strip of related-function icons below them, the page's reports
// and a banner with a link. A click on an icon hands its command id to the navigation dispatcher;
// every command id of the main window's menus and toolbar that the main window has no action for
// reaches the dispatcher through WinCmdMsg here too.
//
// Icons whose command cannot run yet (its window is not part of the program, mdlNav::IsAvailable)
// are shown greyed and do nothing when clicked; the same holds for reports while there is no
// report window.
//
// It also keeps the reminder labels (table SysInitInfo): counted on the account set when it loads
// and every minute after. Their panel stays hidden. A count query that fails is reported once per
// workbench, not at every refresh.
//
// The workbench refuses to close on its own while the main window stays (gblnMainClosing); the
// main window's own unload (Unload) closes it.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class IconList;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMenu;
class QTabWidget;
class QTimer;
class SideTabStyle;

class frmDocument : public QWidget
{
    Q_OBJECT
public:
    explicit frmDocument(QWidget *parent = nullptr);
    ~frmDocument() override;

    // The workbench of `area`: the one already open there, or a new one made a child window of the
    // area, loaded, shown and made the current child.
    static frmDocument *Open(QMdiArea *area);

    // Before the load only: the page to show and the mode (lngShowNav 1 = hide navigation: one
    // fixed page with the built-in lists and no page tabs).
    void Init(int lngPage, int lngShowNav);
    // Loads the window once (the first show loads it too): page tabs of the edition, the saved page,
    // the link, the reminders and their timer, the saved window place.
    void Load();
    bool IsLoaded() const { return m_loaded; }

    // Hands a command to the navigation dispatcher unchanged: the main window's commands come
    // without texts, icons with two empty texts, reminder labels with "HideNav" and a condition.
    void WinCmdMsg(int iMsgID);
    void WinCmdMsg(int iMsgID, const QString &wParam, const QString &lParam);

    // The page shown (0 until a page is chosen), the mode, whether icons may be dragged.
    int CurPage() const { return mcurPage; }
    bool HideNav() const { return mlngHideNav == 1; }
    bool CanDrag() const { return mbCanDrag; }
    // The condition text of reminder label `index` (0 to 6) after its placeholders were filled.
    QString TipParam(int index) const;
    // The page number that tab `index` carries; 0 for no such tab.
    int PageOfTab(int index) const;
    // The tab that carries page `page`; -1 when this edition does not show it.
    int TabOfPage(int page) const;
    // The context menu of the function list while it exists (objectName "Popup").
    QMenu *PopupMenu() const { return m_popup; }

    // ---- controls ----
    QFrame *Image1 = nullptr; // the banner
    QLabel *lblTitle = nullptr;
    QLabel *lblSlogan = nullptr;
    QLabel *lblUrl = nullptr;
    QFrame *FrameTip = nullptr; // the reminder panel, hidden
    std::array<QLabel *, 6> lblTip{};
    QTabWidget *TabMain = nullptr;
    IconList *lstNav = nullptr;
    IconList *lstRelFunc = nullptr;
    QFrame *C1Elastic1 = nullptr;
    QListWidget *lstRpt = nullptr;
    QTimer *timUpdate = nullptr;

public slots:
    // The minute tick: the reminder labels are filled again.
    void timUpdate_Timer();
    // The main window's own unload, after the user agreed to open another account set or to
    // compact the database: the workbench closes without its refusal.
    void Unload();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void Form_Unload();
    void TabMain_Switch(int oldIndex, int newIndex);
    void LoadPageLists();
    void ShowPopupMenu(int mode);
    void CmdBars_Execute(int id);
    void IconList_ItemClick(QListWidgetItem *item);
    void lstRpt_ItemClick(QListWidgetItem *item);
    void ShowRpt(int reportID);
    void LoadInfo();
    void ShowTipLabel(int index, const QString &text, int msgID);
    void MarkAvailable(IconList *list);
    void MarkReportsAvailable();
    void FitTabExtent();
    void SetLinkColor(bool hot);

    int mcurPage = 0;
    int mlngHideNav = 0;
    bool mbCanDrag = false;
    std::array<QString, 7> mstrTipParam;

    bool m_loaded = false;
    bool m_unloading = false;
    int m_lastTab = -1;
    SideTabStyle *m_tabStyle = nullptr;
    QMenu *m_popup = nullptr;
    // Count queries already reported as failing, and reminders already logged as having no
    // label, so a refresh does not report them again.
    QStringList m_reported;
};
