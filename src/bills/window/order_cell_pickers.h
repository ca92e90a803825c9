#pragma once
// The pickers inside a bill window's line grid: the date picker over date cells, and the
// dictionary behind the entry "编辑..." of a dictionary column's list. The bill window owns them
// (as its Qt child).

#include <QObject>
#include <QString>

class dlgOrder;
class OrderWindowHost;
class GridDatePicker;

class OrderCellPickers : public QObject
{
public:
    // The date picker over the window's line grid, opened instead of typing in a date cell.
    OrderCellPickers(dlgOrder &window, OrderWindowHost &host);

    // The dictionary of column `columnKey` for a choice; its name, or "" when none was chosen.
    QString ChooseFromDictionary(const QString &columnKey);

    // The picker is the grid's child.
    GridDatePicker *dtPick = nullptr;

private:
    void grdPage_StartEdit(int row, int col, bool &cancel);
    void dtPick_Change(int row, int col);

    dlgOrder &mWin;
    OrderWindowHost &mHost;
};
