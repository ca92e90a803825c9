#pragma once
// The commands on a bill window's lines: the line toolbar (add, delete, import, export, prices,
// unique-barcode lists), the right-click menu and its commands by id, the keys that add a line,
// the tip beside a goods name or remark, and the choosers behind voucher-line cells. The bill
// window owns it (as its Qt child) and keeps the lines in its grid.
//
// Sources: order_line_commands.cpp, order_voucher_lines.cpp (voucher-line cell choosers),
// order_consumption.cpp (return, gift and time charging of consumption lines).

#include "bills/lines/line_menus.h"
#include "import/line_batches.h"

#include <QList>
#include <QObject>
#include <QString>

class FlexGrid;

class dlgOrder;
struct BillEditResult;
class OrderWindowHost;
class QLabel;
class QToolBar;

class OrderLineCommands : public QObject
{
public:
    // Builds the line toolbar above the window's line grid and wires the grid's edits, keys,
    // mouse and scrolling.
    OrderLineCommands(dlgOrder &window, OrderWindowHost &host);

    // A command of the line menus and keys, by its id (the caption only matters for 1057).
    void CmdExecute(int id, const QString &caption = {});
    // The command id a key of the window runs here: F3 5 (the barcode box), F4 6 (the quantity
    // cell), F10 3 (print, a changed bill saved first), Ctrl+P 8 (print); 0 for another key.
    static int KeyCommand(int key, Qt::KeyboardModifiers modifiers);
    // 5 empties the scan box and gives it the focus; 6 edits the current line's quantity.
    void FocusInput(int lngMode);
    // The pop-up menu items a right click on the line grid offers now.
    QList<mdlLineEdit::PopupItem> LinePopupItems() const;
    // The line toolbar's buttons and menu entries ("Add", "Delete", "Import", "Excel";
    // "ExpPrice", "ImpPrice", "ImpBarCode").
    void tbrProp_ButtonClick(const QString &key);
    // The account or memo chooser of a voucher-line cell; true when the row took a choice.
    bool ProcVoucherChooser(int row, int col);
    // The goods window as a chooser for the current line.
    void ProcSelMtl();
    // Consumption lines: return the current line, give it away after a manager's password, stop
    // (1) or restart (0) its time charging.
    void ProcXFTD();
    void ProcXFZD();
    void ProcStopJS(int stop);

    QToolBar *tbrProp = nullptr;
    // The tip beside a goods name (its stock) or under a remark.
    QLabel *lblTip = nullptr;

    // What an editor's command on the lines came to: shown again with the totals, the bill
    // changed; a refusal said. Whether it was done.
    bool showEdited(const BillEditResult &result);

private:
    void grdPage_SelChange(int row, int col);
    // The consumption bar's return and delete buttons follow the line the cursor moves to.
    void grdPage_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void grdPage_KeyDownEx(int &key);
    void grdPage_MouseDown(Qt::MouseButton button);
    void ShowPopupMenu(const QList<mdlLineEdit::PopupItem> &items);
    void ProcImpExpPrice(bool import);
    // The selected rows of the import dialog's grid, and the rest of the file when all rows are
    // imported, become lines by the editor's rules.
    void takeImportedLines(const mdlIO::LineBatches &rows, bool byCode, int insertMode, bool checkDup);
    // A fee, settlement or voucher line added after the current one (2), or the selected lines
    // deleted (4), by the editor.
    void ProcAddDelFee(int operation);
    // A stocktake's lines from the book stock of the header's warehouse (`count`), or the book
    // stock of its lines brought up to date, by the editor.
    void ProcStocktake(bool count);
    void ProcBacthEdit();
    void ProcAutoPiHao();
    int lineMenuKind() const;
    // The places among the bill's lines of the grid's selected rows.
    QList<int> selectedLines() const;

    dlgOrder &mWin;
    OrderWindowHost &mHost;
};
