#pragma once
// The panes of a bill window the user sizes by dragging: the header above the lines, the pick
// pane of the front desk left of the lines. Their sizes are kept per bill kind with the window
// positions and come back when a window of the kind opens again. The bill window owns it (as its
// Qt child) and finds it with Of().

#include <QObject>

class QSplitter;
class dlgOrder;

class OrderPanes : public QObject
{
public:
    // Puts the header (title, status and fields) and everything below it down to the lines into
    // one splitter, the header on top; built once the panels above the lines are in place.
    explicit OrderPanes(dlgOrder &window);
    static OrderPanes *Of(const dlgOrder &window);

    // The stored sizes, once the window has built its header fields and panels.
    void Restore();
    // The sizes as the user left them.
    void Save() const;

    QSplitter *elcMain = nullptr;

private:
    dlgOrder &mWin;
};
