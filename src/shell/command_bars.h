#pragma once
// The menu bar and toolbars of a main window as numbered commands: every item carries a command
// id, a click on any item raises the one Execute signal with that item, and Update asks the
// owner to set each item's availability and caption before it is seen.
//
// Bars are counted from 1: bar 1 is the menu bar, bars 2 and on are the toolbars in the order
// they were added. A pop-up (sub-menu) is a control too: its menu action carries its id.

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

class CommandBars : public QObject
{
    Q_OBJECT
public:
    explicit CommandBars(QMainWindow *frame);

    QMenuBar *MenuBar() const { return m_menuBar; }
    // Adds a toolbar below the menu bar; its window title is `title`.
    QToolBar *AddToolBar(const QString &title);
    // Bar `index` (1 = menu bar); nullptr when there is no such bar.
    QWidget *Bar(int index) const;
    int BarCount() const { return 1 + static_cast<int>(m_toolBars.size()); }

    // A plain button at the end of `bar` (the menu bar, a pop-up or a toolbar). `shortcutText`
    // is shown beside the caption only; the key itself stays with the control that has the focus.
    QAction *AddButton(QWidget *bar, int id, const QString &caption, bool beginGroup = false,
                       const QString &shortcutText = {});
    // A pop-up at the end of the menu bar or of another pop-up.
    QMenu *AddPopup(QWidget *bar, int id, const QString &caption, bool beginGroup = false);
    // A pop-up listing the window's toolbars, each to show or hide.
    QMenu *AddToolBarList(QMenu *bar, const QString &caption, bool beginGroup = false);
    // At the end of `bar`: one item per child window of `area`, then one per working window the
    // main window owns (OwnedWorkingWindows), filled each time the pop-up opens.
    void AddWindowList(QMenu *bar, QMdiArea *area, bool beginGroup = false);
    // The visible, non-modal windows of their own that `main` owns, in the order they were made.
    static QList<QWidget *> OwnedWorkingWindows(const QWidget *main);

    // The first control with `id`: the menu bar and its pop-ups first, then the toolbars.
    QAction *FindControl(int id) const;
    // The first control with `id` directly on `bar`, or also inside its pop-ups when `recursive`.
    static QAction *FindControl(const QWidget *bar, int id, bool recursive = false);
    // Takes the control off its bar and deletes it (a pop-up with everything in it).
    static void RemoveControl(QAction *control);
    // The command id of a control; 0 for items without one (separators, unnumbered pop-ups).
    static int Id(const QAction *control);
    // The pop-up a control opens, or nullptr for a plain button.
    static QMenu *Popup(const QAction *control);

    // The look of the bars: 0 "Office 2000", 1 "Office XP", 2 "Office 2003", 3 "Native WinXP" (the
    // style's own look), 4 "Whidbey". Another number changes nothing.
    void SetVisualTheme(int theme);
    int VisualTheme() const { return m_visualTheme; }

    // Every control with an id, on every bar, pop-ups included, in bar order.
    QList<QAction *> Controls() const;
    // Raises Update for every control with an id.
    void UpdateControls();

signals:
    void Execute(QAction *control);
    void Update(QAction *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchPopup(QMenu *menu);

    QMainWindow *m_frame;
    QMenuBar *m_menuBar;
    QList<QToolBar *> m_toolBars;
    int m_visualTheme = 3;
};
