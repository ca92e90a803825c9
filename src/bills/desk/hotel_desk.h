#pragma once
// The front desk's saves without a window: opening seats, booking, adding consumption, deposits,
// checkout, merging and splitting bills, changing room, editing the guest data, counter sales and
// expenses. The bill window asks its questions first (with the texts the check routines here give
// it), then calls one save, which writes everything the operation produces in one transaction:
// bill headers, seats, lines, receipts, settlements and member totals, with IDs and bill numbers
// taken inside it and every value bound. A save that fails or is refused writes nothing and gives
// the reason in Chinese; the window shows it.
//
// Seats are claimed by a conditional update inside the transaction, so two desks taking the same
// seat at once cannot both have it: the second is refused with SeatTakenText().

#include "bills/model/bill_lines.h"
#include "bills/model/cls_hotel.h"
#include "bills/model/keyed_line.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class DbTool;
class clsMtl;

namespace mdlHotelDesk {

// The front-desk operations, by the command that starts them.
enum DeskOperation {
    OpOpen = 1162,        // 宾客开单
    OpBook = 1163,        // 宾客预定
    OpAddConsume = 1164,  // 增加消费
    OpDeposit = 1165,     // 续退押金
    OpCheckout = 1166,    // 宾客结账
    OpMerge = 1167,       // 合并账单
    OpSplit = 1168,       // 拆分账单
    OpChangeRoom = 1171,  // 更换房间
    OpGuestData = 1173,   // 更改宾客登记信息
    OpCounterSale = 1180, // 快餐外卖
    OpExpense = 1194,     // 费用开支
};

// The bill kind of an operation (its OrderList row): the bill type, its numbering and the tables
// the operation numbers and writes its record in (TableName), its lines (TableProp), the seat view
// of its look-ups (TableGroupEx) and the groups of its tree (TableGroup).
struct DeskKind
{
    int KindID = 0;
    int OrderType = 0;
    QString Caption;
    QString PreCode;
    QString Format;
    QString TableName;
    QString TableProp;
    QString TableGroup;
    QString TableGroupEx;
    int RelGridType = 0;

    // The kind `kindId` from the system database; false when there is none (kind unchanged).
    static bool Read(int kindId, DeskKind &kind);
};

// What every save is given besides its records.
struct DeskContext
{
    int SoftID = 0;        // the running edition (glngSoftID)
    int IsHotel = 0;       // the window's hotel-room flag
    QString UserName;      // the signed-in user, the maker of every row
    QString DefaultCK;     // the warehouse goods lines are counted in
    DeskKind Kind;         // the operation's bill kind
    // The clock; when empty the program's clock (vb::Clock). Every "now" a save writes comes from it.
    std::function<QDateTime()> Clock;

    QDateTime Now() const;
    QString NowText() const; // Now() in the stored text form
    // The seat table ("Hotel", "CY_Table", "YL_Hotel", "YL_SP") and the noun of the messages
    // ("房间", "餐桌", "手牌") of the edition and hotel-room flag.
    QString SeatTable() const;
    QString SeatNoun() const;
    // Whether the seats are KTV rooms, booked and extended by the hour instead of by the night.
    bool ByTheHour() const;
};

// What a save or a check came to.
struct DeskResult
{
    bool Ok = false;
    QString Message;        // a refusal or failure, to show with a warning; "" when nothing to say
    QString BillCode;       // the number written: bill, booking, receipt or settlement
    QStringList BillCodes;  // opening and booking: one number per seat, in the order given
    int ID = 0;             // the ID of the main row written

    static DeskResult Done(const QString &billCode = {}, int id = 0);
    static DeskResult Refused(const QString &message);
};

// "该" + noun + "已经处于占用状态，非可供状态，不能选用！"
QString SeatTakenText(const QString &noun);

// ---- set-up values the window starts an operation with ----

// The booking's dates from now: arrival now + 1 day, departure now + 2 days, held until now +
// 1.2 days in editions 21 and 29, now + 0.02 day (28.8 minutes) in the others.
void StartBooking(const DeskContext &ctx, clsHotel &working);

// The next operation after a successful OK that chains (opening → add consumption, add
// consumption → checkout) and its bill kind; 0 and 0 when none follows. The window unloads itself
// and opens the next one with these.
struct ReopenTarget
{
    int MsgID = 0;
    int KindID = 0;
};
ReopenTarget ReopenHotelOrder(int msgID, const clsHotel &seat);

// ---- lines the pickers add ----

// A technician line from the picked service goods: quantity 1, the technician's code in CodeEx,
// his order number and name; the working record's Remark becomes "技师:" + code + "预离:" + the
// line's XQDate as hh:mm and its YDLKDate the line's XQDate.
// The planned departure of a stay of `booked` nights from `start` (a KTV room: `booked` hours);
// an empty or unreadable `start` counts from the context's now. "" when nothing is booked.
QString PlannedEnd(const DeskContext &ctx, const QString &start, int booked);

clsMtl TechnicianLine(const clsMtl &service, const QString &code, const QString &name, const QString &orderNo,
                      clsHotel &working);
// A room charged by time: quantity 1, the room's code, "房间费", IsRoom 1, MtlType 2, HourJF 1,
// and the charging method (`rateType` < 0 keeps the goods' own).
clsMtl RoomByTimeLine(const clsMtl &room, const QString &roomCode, int rateType);

// ---- saves: opening, booking, consumption, deposits, guest data ----

// Opening (1162). `seats` are the seats of the lines grid (Code, name, GroupName, Agio,
// OriginPrice, Price, HourJF, RateType), the first being the seat the window was opened for (the
// main seat, `caller`). Each seat is claimed from state 0 or 2 and gets its own bill (number,
// header "正在消费", room-fee line where the edition charges rooms); the others are linked to the
// main seat; the deposit (working.YJMoney > 0) is received on the main seat's bill; a seat's
// booking under the caller's number is removed. BillCodes: the bills in seat order; BillCode and
// ID the main seat's. `working` takes the main bill's number and ID.
DeskResult SaveOpening(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                       const std::vector<clsHotel> &seats);

// Booking (1163): a booking row per seat, each with its own number unless working.FlagF is 3;
// each seat is claimed from state 0 and becomes 2 with the booking number.
DeskResult SaveBooking(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                       const std::vector<clsHotel> &seats);

// Add consumption (1164): the bill header rewritten from `working` (keeping its ID), the bill's
// lines replaced by `lines` (technicians busy and rotated, rooms taken, goods stock recounted) and
// the totals recomputed into the header and `working`; the lines count as stored afterwards.
DeskResult SaveConsumption(DbTool &db, const DeskContext &ctx, clsHotel &working, MtlLines &lines);

// Deposit (1165): one receipt of working.YJMoney (working.TotalPrice when that is 0) on the bill
// of `caller`, numbered inside; the bill's YZDays grows by working.XZDays and its YJMoney becomes
// the sum of its receipts (also in `working`). A refund is a negative amount, always "现金".
DeskResult SaveDeposit(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working);

// Guest data (1173): the bill header rewritten from `working`, keeping its ID.
DeskResult SaveGuestData(DbTool &db, const DeskContext &ctx, clsHotel &working);

// ---- checkout ----

// The question before a checkout below the minimum consumption: "当前消费小于最低消费[" +
// MinConsume + "]，是否确定结账？"; "" when none is due.
QString CheckoutQuestion(const clsHotel &working);

// The checks of a checkout on the entered record (after the question), in order: the reason of a
// free or cancelled checkout, the on-account amount, the payment. Sets the payment mode a
// checkout defaults to (现金, or 免费 / 退单). "" or the refusal.
QString CheckCheckout(clsHotel &working, double gzMoney);

// What a stored-value card pays of the checkout: the consumption less the deposit the bill keeps
// (none when the deposit is refunded), never below 0. The member's card spending counts the same.
double CardDue(const clsHotel &working);

// The stored-value card check (IsCanJZ): `cardCode` and `skMode` as the header shows them; the
// balance must cover CardDue.
// Refusal "" with NeedsPassword: ask for the card's password and pass it to CheckCardPassword.
struct CardCheck
{
    QString Refusal;
    bool NeedsPassword = false;
};
CardCheck IsCanJZ(DbTool &db, const clsHotel &working, const QString &cardCode, const QString &skMode);
// The card password against the member's stored hash: "" or "密码不正确，请重新输入,无法结账!".
QString CheckCardPassword(DbTool &db, const QString &cardCode, const QString &password);

// The signer of "签单": `name` empty means the signed-in user `userName`; the password is checked
// by the users' password check and not kept. "" or the refusal; `remark` receives user +
// "签单：" + amount for the bill's remark.
QString CheckSigner(DbTool &db, const QString &name, const QString &password, const QString &userName,
                    double amount, QString *remark);

// What the checkout settles besides the working record.
struct CheckoutInput
{
    // The bills of the left list: seat code and bill number per row.
    struct GroupBill
    {
        QString Code;
        QString BillCode;
    };
    std::vector<GroupBill> Group;
    // The lines grid: a changed stored line (IsSaved false, ID > 0) is written back with StopJS 1;
    // a line added during checkout (ID <= 0) is inserted into its bill.
    MtlLines Lines;
    int EditState = 0;            // the caller's FlagF when the window opened; 3 = settled earlier
    int CleaningMinutes = -1;     // < 0: the account set's charging setting
    bool HasSKModeField = true;   // whether the kind's header has "SKMode"
};

// Checkout (1166): the settlement row (numbered inside; working takes its number and ID); every
// group bill still open (or of the settlement being settled) becomes "已经离店" with the
// settlement number; seats released (state 3 while cleaning minutes > 0, else 0; "YL_SP" always
// 0) only while their BillCode is still that bill; "退单" deletes the lines of every group bill;
// with "退押金" the deposit is refunded by a negative receipt (also for 免费 and 退单); an
// on-account settlement settled now replaces its row; then the member totals. Refused with
// "该账单已经结账，不能重复结账！" when none of the bills is still open.
DeskResult SaveCheckout(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                        const CheckoutInput &input);

// ---- merge, split, change room ----

// The question before a merge: "合并账单后，主单将负责支付所有子单的消费款项！".
QString MergeQuestion();
// The main seat of a merge: `working` itself, or, when the code entered in the header (its Code)
// is another seat than `caller`'s, that seat read by ReadMergeMain into `main`; the refusal when no
// seat has the code.
DeskResult MergeMain(DbTool &db, const DeskContext &ctx, const clsHotel &caller, const clsHotel &working, clsHotel &main);

// Merge (1167): `codes` (the seats moved into the lines grid) become children of `main` (the
// working seat, or the seat read by the code entered in the header); `main`'s own row loses its
// parent. The kind's table is the seat table.
DeskResult SaveMerge(DbTool &db, const DeskContext &ctx, const clsHotel &main, const QStringList &codes);
// Reads the main seat entered in the header from the kind's table; refused when no seat has it.
DeskResult ReadMergeMain(DbTool &db, const DeskContext &ctx, const QString &code, clsHotel &main);
// Split (1168): the seats lose their group link.
DeskResult SaveSplit(DbTool &db, const DeskContext &ctx, const QStringList &codes);

// The free seats (state 0) of the kind's seat view other than `except`, in the order of the seat
// board; a change of room picks the new one among them. Nothing when the read fails.
QStringList FreeSeatCodes(DbTool &db, const DeskContext &ctx, const QString &except);

// Change room (1171), first the check: the target seat read by the code entered (working.Code)
// from the kind's seat view, refusals for the same code, an unknown code and a seat not free;
// then the target's price (editions 21 and 29, another type: the entered price, else its
// PriceDay; the same type: unchanged) and the question to ask. `target` receives the seat.
struct ChangeRoomCheck
{
    QString Refusal;
    QString Question;
    bool SameType = false;
    // Another type: whether to ask "您已经选择了不同类型的房间，是否删除原房间的开房及消费信息？"
    QString DeleteQuestion;
};
ChangeRoomCheck CheckChangeRoom(DbTool &db, const DeskContext &ctx, const clsHotel &caller, const clsHotel &working,
                                clsHotel &target);
// Then the save: the target claimed from state 0 (refused when taken meanwhile), the old seat
// freed while it still holds the bill, the bill's lines stop charging, merged seats follow; the
// bill moves to the target code; another type restarts BeginDate and adds a room-fee line at the
// target's price, `deleteOldRoomLines` deleting the old room's room-fee lines first.
DeskResult SaveChangeRoom(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &target,
                          bool deleteOldRoomLines);

// ---- counter sale, expense ----

// Counter sale (1180): refused with "付款金额不足!" when the change is negative; else one bill
// header, its lines and one "已结账" settlement, numbered inside.
DeskResult SaveCounterSale(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                           MtlLines &lines);

// Expense (1194): the settlement row "费用开支" and its fee lines; saved again under the same
// number its row and lines are replaced.
DeskResult SaveExpense(DbTool &db, const DeskContext &ctx, clsHotel &working, const KeyedLines &lines);

// ---- deposits and member totals, also for other callers ----

// One deposit receipt of working.YJMoney for bill `relBillCode`, inside the caller's transaction
// (joins it): replaces a receipt of working.BillCode, adds XZDays to the bill's YZDays and sets
// its YJMoney (and working's) to the sum of its receipts.
void HotelAddYJ(DbTool &db, const DeskContext &ctx, clsHotel &working, const QString &relBillCode);

} // namespace mdlHotelDesk
