#pragma once
// The main toolbar of a bill window: its buttons (new, edit, delete or void, stepping, audit,
// operations, settings, design, save, OK, exit, and "save and new" on a bar of its own), which
// of them show for the kind and the window's modes, the operations menu (execution and reference
// flags, print entries, follow-up bills) and the settings and design windows it opens. The bill
// window owns it (as its Qt child), places its bars and runs the clicked keys (ButtonClick).

#include <QObject>
#include <QString>

class dlgOrder;
class OrderWindowHost;
class QAction;
class QMenu;
class QToolBar;

class OrderToolbar : public QObject
{
public:
    OrderToolbar(dlgOrder &window, OrderWindowHost &host);

    // The button of a key on the main bars or the print bar; null for an unknown key.
    QAction *Button(const QString &key) const;
    // Which buttons show for the window's modes (modal, view mode) and the bill.
    void SetToolbarState();
    // The operations menu of the bill the window shows, its entries enabled as the bill is (a
    // production bill not finished).
    void FillOperMenu();
    // The entries of the operations menu enabled for a production bill finished (1) or not (0).
    void EnableOrderOperMenu(int flagFinish);
    // Builds the follow-up bill of an operations-menu key and opens it in a window of its own.
    void OpenFollowUp(const QString &key);
    // The dictionary editor of the account set, and the designer of the bill kind.
    void ProcSet();
    void ProcDesign();

    QToolBar *tbrTop = nullptr;
    QToolBar *tbrTop1 = nullptr;

private:
    void operMenuClick(const QString &key);

    dlgOrder &mWin;
    OrderWindowHost &mHost;
    QMenu *mOperMenu = nullptr;
};
