#pragma once
// The bill window as the front desk's window for one seat: opened by InitEx with a seat record and
// the bill kind of an operation (opening, booking, consumption, deposit, checkout, merge, split,
// change of room, guest data, counter sale, expense), it sets the window up for that operation,
// shows the seat's bill in the header fields, offers the navigation tree of seats or goods, the
// left list of the seat's group, the checkout-kind boxes and the signing panel, asks the window's
// questions on OK and hands the record to the front desk's save of the operation. The window
// delegates to it while it is in this mode; one controller per window, a child of it.

#include "bills/desk/hotel_desk.h"
#include "bills/editing/desk_lines.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/cls_mtl.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class ControlItem;
class dlgOrder;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class OrderFrontDesk : public QObject
{
    Q_OBJECT
public:
    // Puts `w` (not shown yet) into front-desk mode for the seat `cHotle` and bill kind `kindID`;
    // the caller then sets the operation with dlgOrder::SetMsgID and shows the window.
    static OrderFrontDesk &InitEx(dlgOrder &w, const clsHotel &cHotle, int kindID, int lngModal, int lngObjID,
                                  const QString &strMsg);
    // The window's controller; null for an ordinary bill window.
    static OrderFrontDesk *Of(const dlgOrder &w);

    // The hotel-room flag (1 = a hotel room), before the window is shown.
    void SetKDModal(int lType) { mIsHotel = lType; }
    // The clock the window dates its records with; the program's clock when empty.
    void SetClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

    clsHotel &Working() { return mWorking; }
    const clsHotel &Caller() const { return mCaller; }
    int MsgID() const;
    // 1 goods, 2 fee lines, 3 seats.
    int LineKind() const { return mLineKind; }
    // The seats, consumption or fee lines of the operation; the lines grid shows them.
    DeskLines &Lines() { return mLines; }
    const DeskLines &Lines() const { return mLines; }
    // The seats or consumption lines into the lines grid again, the current row kept where it can
    // be; the fee lines of an expense stay as typed.
    void ShowLines();
    // `line` into the consumption lines before the grid's current row, or after it with `after`
    // (first without a current row), shown as the current row; the row.
    int InsertShownLine(std::shared_ptr<clsMtl> line, bool after);
    // The consumption lines become the records the grid's rows show when those differ: a line the
    // grid made for a row typed into, or a row's line replaced by a cell's dialog. Every command
    // on the lines and the save call it first, so they work on the rows the user sees.
    void TakeShownLines();
    // A line added after the current row (2) or the selected lines removed (4) after the user
    // agrees: consumption lines (a stored one is returned, not removed), the seats of an opening,
    // booking or merge, or the fee lines of an expense. True when the lines changed.
    bool ProcAddDelLine(int operation);
    QString SeatNoun() const;
    // The follow-on option (1 = go on with the next operation after OK) and the print option.
    int RelOper() const { return mRelOper; }

    // ---- called by the window ----
    void InitHotelUI();
    // After the window has set its caption.
    void Loaded();
    // F5, F7, F8, F9, F10; true when the key was taken.
    bool KeyPress(int key);
    // OK: the checks, the questions and the save; the window closes after a save.
    void ProcOK();

    // ---- the front-desk controls ----
    QFrame *frameFkType = nullptr;
    std::array<QCheckBox *, 6> chkFkType{};
    QFrame *FrameGZ = nullptr;
    QLineEdit *txtGZMoney = nullptr;
    QString mGZText; // the last amount the on-account box took
    QFrame *frameQD = nullptr;
    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPwd = nullptr;
    QLineEdit *txtQDMoney = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdExit = nullptr;
    QCheckBox *chkRelOper = nullptr;
    QCheckBox *chkPrintOrder = nullptr;
    QCheckBox *chkBCard = nullptr;
    // "显示编码": the tree's goods and seats show their code before the name.
    QCheckBox *chkShowCode = nullptr;
    QLabel *lblTipMsg = nullptr;
    QLabel *lblDate = nullptr;
    QTreeWidget *treeNavigate = nullptr;
    QTreeWidget *grdLeft = nullptr;
    std::array<QPushButton *, 2> cmdSelect{};

    // A click of checkout-kind box `index` (0..5), run for every change of its value.
    void chkFkType_Click(int index);
    void txtGZMoney_Change();
    void grdLeft_RowChange(QTreeWidgetItem *item);
    // The pick list's pop-up menu: "显示隐藏列" with a box per column; the columns hidden are kept.
    QMenu *PickListMenu();
    // The technician or timed room chosen in the picker for the pending pick.
    void InsertMtlEx(const QString &code, const QString &name, const QString &orderNo);
    void chargeTime(const QString &billCode);
    mdlHotelDesk::DeskContext deskContext() const;
    // The signing panel's OK and close.
    void cmdOK_Click();
    void cmdExit_Click();
    // The member with card number `code` into the record; false (and a warning) when none has it.
    bool UpdateByCustomerCode(const QString &code);
    // The member list as a picker for the card number; the member comes back by SetControlText.
    void PickMember();
    // One of the free seats of the kind's seat view into `item` (the new seat of a change of room).
    void PickFreeSeat(ControlItem &item);
    // The navigation tree: a group's content on its first expansion, and a double click on an item.
    void treeNavigate_Expand(QTreeWidgetItem *node);
    void treeNavigate_DblClick();
    // ">>" (0) and "<<" (1).
    void cmdSelect_Click(int index);
    // The operation's save after the window's questions; false when refused or failed (said).
    bool SaveOrderEx();
    // The saved bill (a checkout: its settlement with the lines of the bills it settled) through
    // the kind's template; directly to the printer with `directToPrint` 1; with `printNew` 1 when
    // adding consumption, the bill saved and only its lines not printed yet.
    void PrintBill(int directToPrint, int printNew = 0);

private:
    explicit OrderFrontDesk(dlgOrder &w);
    void applyPickColumns();
    QMenu *mPickMenu = nullptr;
    QWidget *mLeft = nullptr; // the tree or list beside the lines
    void buildUi();
    void LoadOrderEx();
    // The common steps before and after the operation's own.
    void commonSteps();
    // The record into the header fields, and the money fields.
    void showRecord();
    // The main toolbar of a seat's window: OK, without the buttons that browse or add bills.
    void showDeskButtons();
    // A typed number of nights (hours) booked moves the planned departure field with it.
    void followBookedStay(ControlItem *item);
    void showMoney();
    // The counter sale's total, amount due and money paid kept in step with its lines.
    void followLines();
    void linesToTotal();
    // The header fields into the record; false (said) when a field refuses its text.
    bool takeFields();
    // The front desk's seat board, when it is open, reads again the seats the save touched.
    void refreshBoard();
    void loadSeatTree();
    void loadGoodsTree();
    void loadGroupList();
    // Each bill of the group list at what the checkout charges it.
    void showGroupCharges();
    void loadGroupLines();
    // A seat into the lines and the grid.
    void addSeat(const clsHotel &seat);
    void addGoodsLine(const clsMtl &goods);
    bool takeTypedCode(int row, const QString &code);
    // What the user typed into the grid into the lines (TakeShownLines after every entry), and an
    // entry in a fee-line cell into its fee line.
    void watchGrid();
    // The consumption lines a save stores, the grid showing them.
    MtlLines tidyLines();
    QDateTime now() const;
    QString newNumber(const QString &table, bool withDate) const;

    dlgOrder &mWin;
    // The operation's bill kind with its tables.
    mdlHotelDesk::DeskKind mKind;
    int mBusinessType = 0;
    clsHotel mWorking;
    clsHotel mCaller;
    DeskLines mLines;
    int mIsHotel = 0;
    int mEditState = 0;
    int mLineKind = 1;
    int mRelOper = 0;
    int mPrintOrder = 0;
    int mBCard = 0; // the door-card box: make a card at opening, take it back at checkout
    int mShowCode = 1;
    // The text of a goods or seat node of the tree, with its code when codes are shown.
    QString itemText(const QString &code, const QString &name, bool goods, const QVariant &price) const;
    bool mSaved = false;
    QString mSeatTable;
    QString mSignNote;
    // The goods picked in the tree for the technician or room-fee line: "js" or "fj".
    QString mPickKind;
    clsMtl mPickGoods; // the service goods of the pending pick
    std::function<QDateTime()> mClock;
    QTimer *mTimer = nullptr;
};
