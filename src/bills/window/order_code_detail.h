#pragma once
// The detail pane beside a bill's lines. On a stock bill it lists the anti-counterfeit or carton
// codes scanned for the goods lines, one row each: a line's quantity is the sum of its codes'
// units, and the codes are stored with the bill while mixed code input ("带防伪码混合输入") and the
// input panel ("辅助输入") are both on. On a bill approved through a flow it lists the approval
// steps. The bill window owns it (as its Qt child); it sits in a splitter beside the line grid.

#include "bills/engine/order_detail_grid.h"
#include "bills/lines/line_menus.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class clsMtl;
class clsOrder;
class dlgOrder;
class OrderWindowHost;
class FlexGrid;
class QSplitter;
class QWidget;

class OrderCodeDetail : public QObject
{
public:
    // Puts the line grid and its totals into a splitter with the (hidden) detail pane.
    OrderCodeDetail(dlgOrder &window, OrderWindowHost &host);

    // The splitter of the line grid and the pane, for a panel set beside the lines.
    QSplitter *Split() const { return mSplit; }
    // The pane laid out as layout `gridType` (90 codes, 92 approval steps, 0 none).
    void Init(int gridType);
    // The column widths remembered for the layout.
    void SaveSettings();
    // The pane shown or hidden as the input choices say.
    void Show();
    // A shown pane takes the width the user last left it with in a window of the kind.
    void RestoreWidth();
    // The codes or approval steps of a shown bill.
    void Load(const clsOrder &order);
    // The code rows a save stores with the bill; `store` false when the window keeps the stored
    // codes as they are. The rows hold numbers only: a quantity that is no number never enters.
    void codeRowsToSave(mdlJxc::AntiCodeRows &rows, bool &store);

    // A scanned anti-counterfeit or carton code into a code row and its line's quantity.
    int InsertMtlByAntiCode(const QString &code);
    int InsertMtlByBarCodeEx(const QString &code);
    void UpdateMtlAmountByDetail(const QString &code);
    void grdDetail_ValidateEdit(int row, int col, bool &cancel);
    QList<mdlLineEdit::PopupItem> DetailPopupItems() const;
    // A command of the pane's menu (1126 deletes the selected codes, 1127 its columns); false for
    // another id.
    bool DetailCmdExecute(int id);

    FlexGrid *grdDetail = nullptr;
    FlexGrid *grdDetailSum = nullptr;

private:
    // A right click: the detail menu of the grid kind, its choice run.
    void grdDetail_MouseDown(Qt::MouseButton button);
    void recordCode(const QString &code, int units);
    bool bookOnCurrentLine(const QString &code, int units);
    void chooseLineByBarCode(const QString &code);
    QStringList listedCodes() const;
    // The first line of each goods of `goods` counts the units of its code rows (the bill
    // editor's rule) and the lines are shown again; false when the editor refused (said).
    bool countLines(const QStringList &goods);

    dlgOrder &mWin;
    OrderWindowHost &mHost;
    QSplitter *mSplit = nullptr;
    QWidget *mFrame = nullptr;
    int mlngGridTypeD = 0;
    // The line the codes scanned next are booked on.
    std::shared_ptr<clsMtl> mcCurMtl;
};
