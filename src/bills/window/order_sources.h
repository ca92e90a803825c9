#pragma once
// The panel above a bill's lines: the reference toolbar that takes lines from source bills
// ("相关订单", "引用出入库商品"), the scan box that turns goods barcodes, scale barcodes, batch
// numbers and code lists into lines, the manual row of goods code, quantity and price with its
// goods chooser, the import of unique-barcode lists, and the input choices the window remembers
// per bill kind (input panel, mixed code input, input mode, separator). The bill window owns it
// (as its Qt child) and hands it the lines of its grid.
//
// Sources by topic: order_rel_orders.cpp (layout, source bills), order_scanning.cpp (the scan
// box), order_barcode_list.cpp (the line of the manual row and unique-barcode lists),
// order_quick_input.cpp (the manual row's boxes, keys and goods chooser).

#include "bills/model/keyed_line.h"
#include "shell/rel_order_target.h"

#include <QObject>
#include <QString>

#include <functional>

class clsMtl;
class dlgOrder;
class OrderWindowHost;
class FlexGrid;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class QWidget;

class OrderSources : public QObject, public RelOrderTarget
{
public:
    // Builds the panel into `window`'s layout, above its line grid.
    OrderSources(dlgOrder &window, OrderWindowHost &host);

    // The remembered input choices of the window's bill kind, then the panel shown for its lines.
    void Init();
    // The reference toolbar and the input strips as the kind's lines allow, once the bill shows.
    void InitSources();
    // The input choices remembered for the next window of the kind.
    void SaveSettings();
    // Whether scanned per-unit codes are taken (mixed code input with the input panel on).
    bool CodesScanned() const { return mlngBarCodeMode == 1 && mlngShowFZInPut == 1; }

    // ---- source bills (order_rel_orders.cpp) ----
    void tbrRelOper_ButtonClick(const QString &key);
    void tbrRelOper_ButtonMenuClick(const QString &key);
    // Opens "相关订单" for the bill after checking the partner fields it filters on.
    void ProcRelOrder(int &lngRelOrderType);
    bool IsExistRelOrder() const;
    bool InsertRelOrderInfo(FlexGrid &grdSrc) override;
    bool InsertMtlByRelOrder(const QString &sCode, int lngOrderType, const QString &sCLCode = {},
                             qint64 lngID = 0) override;
    bool InsertFeeBySQD(const QString &sCode, int lngOrderType) override;

    // ---- the scan box (order_scanning.cpp) ----
    // The scan box's text into lines; the text of the last status line.
    void InsertMtlByCode();
    QString ScanStatus() const;
    // A refused code: a beep and the status line saying why.
    void scanReport(const QString &text);

    // ---- the manual row and unique-barcode lists (order_barcode_list.cpp) ----
    void optInputMode_Click(int index);
    // "尺码显示": the size columns of the current line's size group on the lines and their totals;
    // the switch goes back to 0.
    void ShowSizeCols();
    void InsertMtlByInput();
    // "导入卡号": a list of unique barcodes through the import dialog, one line per code.
    void ProcImpBarCodeList();
    bool GridImpMtlByBarCode(FlexGrid &grdSrc);
    // ---- the manual row (order_quick_input.cpp) ----
    // The "..." button: the goods window picks the manual row's goods.
    void cmdBrow_Click();
    // The goods picked for the manual row: its code, name and unit into the row's boxes.
    void SetQuickGoods(const clsMtl &goods);
    // Enter in the code box: the goods of the code (else one picked from the pop-up list) fills
    // name, unit and price; the quantity box is cleared and takes the focus.
    void txtCLCode_KeyPress();
    // Enter in the quantity box: on to the price box, or the line added ("KeyEnter" 0).
    void txtAmount_KeyPress();
    // Enter in the price box: the line added.
    void txtPrice_KeyPress();
    // The unit box's list of units, read the first time it takes the focus.
    void cmbUnit_GotFocus();
    // Enter in the scan box: its text into lines.
    void txtBarCode_KeyPress() { InsertMtlByCode(); }
    // The mixed code input switched: the panel and the code grid shown as it says.
    void chkBarCodeMode_Click();

    QToolBar *tbrRelOper = nullptr;
    QLineEdit *txtBarCode = nullptr;
    QComboBox *cmbSep = nullptr;
    QCheckBox *chkBarCodeMode = nullptr;
    QCheckBox *chkShowFZInPut = nullptr;
    // "显示尺码": the size-column switch, kept in the setting "GCLInPutType".
    QCheckBox *chkGCLInPutType = nullptr;
    // "多单位": the multi-unit switch shared by every bill window (the setting "UseFZUnit"), which
    // shows or hides the auxiliary-unit columns of every line layout.
    QCheckBox *chkFZUnit = nullptr;
    void chkFZUnit_Click(bool on);
    int mlngShowSizeCols = 0;
    QLineEdit *txtScanStatus = nullptr;
    QLineEdit *txtCLCode = nullptr;
    QLineEdit *txtCLName = nullptr;
    QComboBox *cmbUnit = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtPrice = nullptr;
    QToolButton *cmdBrow = nullptr;
    // 1 while the goods window picks for the manual row rather than for the lines.
    int mlngBrowFlag = 0;

private:
    void InitQuickInput(QBoxLayout &row);
    // The mode buttons and the input strip shown as the choices say, then the code grid.
    void showInputPanel();
    void InsertMtlByPiHao();
    bool InsertMtlByCodeOne(const QString &code, double quantity);
    void openLinePicker();
    bool InsertFeeByRelOrder(const QString &sCode, int lngOrderType);
    bool insertProductionLine(FlexGrid &grdSrc, int row);
    // The settlement lines of source bill `sCode` (of a payment requisition with `requisition`)
    // through the editor, shown.
    bool insertFeeRows(const QString &sCode, int lngOrderType, bool requisition);

    dlgOrder &mWin;
    OrderWindowHost &mHost;
    QWidget *frameInput[2] = {};
    int mlngBarCodeMode = 0;
    int mlngShowFZInPut = 0;
    int mlngInputMode = 0;
    QString mstrPosCode;
};
