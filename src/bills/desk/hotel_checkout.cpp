// The checkout of the front desk: its questions and checks, the stored-value card and the signer,
// and the save that settles a group of bills once.

#include "bills/desk/desk_steps.h"
#include "bills/desk/hotel_desk.h"
#include "bills/editing/hotel_bills.h"
#include "bills/editing/hotel_stock.h"
#include "bills/engine/partner_totals.h"
#include "bills/model/cls_mtl.h"
#include "core/hotel_charging.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "users/card_password.h"
#include "users/password_hash.h"
#include "users/user_names.h"

#include <QSet>

namespace mdlHotelDesk {

using namespace steps;

namespace {

// These texts are stored and compared as data, not only shown: the settlement on account is found
// by its JSState text, for one. A changed wording would no longer match rows saved before.
const QString kCard = QStringLiteral("储值卡扣除");
const QString kOnAccount = QStringLiteral("挂账");
const QString kFree = QStringLiteral("免费");
const QString kCancel = QStringLiteral("退单");
const QString kSettled = QStringLiteral("已结账");

// The state a seat gets once its bill is settled: 3 when there is a cleaning time, else 0. A
// negative argument leaves the decision to charging text 8, so -1 with a text of 15 gives 3, while
// an explicit 0 gives 0 whatever the setting says.
int releasedState(const DeskContext &ctx, int cleaningMinutes)
{
    if (ctx.SeatTable().toUpper() == QStringLiteral("YL_SP"))
        return 0;
    double minutes = cleaningMinutes;
    if (cleaningMinutes < 0) {
        const QStringList &texts = mdlHotelCharging::Texts();
        minutes = texts.size() > 8 ? vb::Val(texts.at(8)) : 0;
    }
    return minutes > 0 ? 3 : 0;
}

// A checkout is paid in cash unless a mode was chosen; free and cancelled ones take their state's
// name; one on account keeps its mode.
void defaultPayMode(clsHotel &working)
{
    const QString state = working.JSState;
    if (state == kCancel || state == kFree)
        working.SKMode = state;
    else if ((state.isEmpty() || state == kSettled) && working.SKMode.isEmpty())
        working.SKMode = QStringLiteral("现金");
}

std::unique_ptr<Recordset> member(DbTool &db, const QString &cardCode)
{
    return db.OpenRecordset(QStringLiteral("Select * From Member Where Code = ?"), {cardCode});
}

} // namespace

QString CheckoutQuestion(const clsHotel &working)
{
    // An empty text means there is nothing to ask; a total equal to the minimum passes.
    if (working.TotalPrice < working.MinConsume)
        return QStringLiteral("当前消费小于最低消费[") + Num(working.MinConsume) + QStringLiteral("]，是否确定结账？");
    return {};
}

QString CheckCheckout(clsHotel &working, double gzMoney)
{
    const QString state = working.JSState;
    if ((state == kCancel || state == kFree) && working.Remark.trimmed().isEmpty())
        return QStringLiteral("请在备注处输入免费或退单的原因!");
    // From here on `working` is changed even when a check below refuses the checkout.
    defaultPayMode(working);
    working.GZMoney = gzMoney;
    // On account, only a positive amount is asked for. Otherwise the amount may make up for
    // missing payment: a GetZLMoney() of -20 passes with gzMoney 20 and is refused with 19.
    if (state == kOnAccount) {
        if (gzMoney <= 0)
            return QStringLiteral("挂账金额必须大于0，否则没必要挂账操作!");
    } else if (gzMoney + working.GetZLMoney() < 0) {
        return QStringLiteral("付款金额不足!");
    }
    return {};
}

// What the card has to cover. A total of 300 with a deposit of 100 leaves 200; with mbTYJ set the
// deposit is handed back by SaveCheckout instead, so the full 300 is due. A deposit that reaches
// the total leaves 0.
double CardDue(const clsHotel &working)
{
    const double deposit = working.mbTYJ != 0 ? 0 : working.YJMoney;
    return working.TotalPrice > deposit ? vb::Round(working.TotalPrice - deposit, 2) : 0;
}

// Only reads, nothing is taken from the card here. A refusal carries its text; an accepted card
// has an empty text and a flag telling whether it holds a password, which CheckCardPassword can
// then test. Other pay modes pass without a look at the card.
CardCheck IsCanJZ(DbTool &db, const clsHotel &working, const QString &cardCode, const QString &skMode)
{
    if (skMode != kCard)
        return {};
    if (cardCode.isEmpty())
        return {QStringLiteral("储值卡扣除时，卡号不能为空！"), false};
    const auto rs = member(db, cardCode);
    if (!rs)
        return {QStringLiteral("读取会员卡失败：") + db.LastError(), false};
    if (!rs->MoveFirst())
        return {QStringLiteral("编号") + cardCode + QStringLiteral("不存在，请重新输入!"), false};
    if (rs->Text(QStringLiteral("UseFlag")) != QStringLiteral("可用"))
        return {QStringLiteral("卡片处于不可用状态，不能结账！"), false};
    const double balance = vb::Val(rs->Text(QStringLiteral("TotalJE")));
    const double due = CardDue(working);
    if (due > balance)
        return {QStringLiteral("卡内余额为[") + Num(balance) + QStringLiteral("]<当前消费金额[") + Num(due) + QStringLiteral("]"), false};
    return {QString(), CardPassword::KindOf(rs->Text(QStringLiteral("Pwd"))) != CardPassword::Kind::None};
}

// A failed read, an unknown card and a wrong password all end in the same text.
QString CheckCardPassword(DbTool &db, const QString &cardCode, const QString &password)
{
    const auto rs = member(db, cardCode);
    if (rs && rs->MoveFirst()) {
        if (CardPassword::Matches(rs->Text(QStringLiteral("Pwd")), password))
            return {};
    }
    return QStringLiteral("密码不正确，请重新输入,无法结账!");
}

QString CheckSigner(DbTool &db, const QString &name, const QString &password, const QString &userName,
                    double amount, QString *remark)
{
    const QString signer = name.isEmpty() ? userName : name;
    const auto user = UserNames::FindUser(db, signer);
    if (!user || !PasswordHash::Verify(user->Pwd, password))
        return QStringLiteral("用户") + signer + QStringLiteral("不存在或者密码错误！请重新输入");
    // The remark is optional and is written only on success, with the name from the user's record
    // rather than the one typed.
    if (remark)
        *remark = user->Name + QStringLiteral("签单：") + Num(amount);
    return {};
}

// Settles the group in one transaction: close the bills, clear the old settlement row, hand back
// deposits, append the new row, free the seats, store changed lines, then post stock and member
// totals. The work is done on the copy `settlement`, and `working` takes it over only after
// success. `caller` keeps the record as it was before the checkout and decides which kind of
// settlement this is.
DeskResult SaveCheckout(DbTool &db, const DeskContext &ctx, const clsHotel &caller, clsHotel &working,
                        const CheckoutInput &input)
{
    clsHotel settlement = working;
    const DeskResult result = Run(db, QStringLiteral("SaveCheckout"), [&](DbTool &t, DeskResult &out) {
        const SqlName table = Table(ctx.Kind.TableName);
        const SqlName lineTable = Table(ctx.Kind.TableProp);
        const SqlName seatTable = Table(ctx.SeatTable());
        const QString now = ctx.NowText();
        // Both repeats keep the caller's number, but they differ: `again` also keeps the bill date
        // and leaves the seats alone, while a bill on account must find its old row to replace and
        // still frees its seats.
        const bool again = input.EditState == 3;
        const bool onAccount = caller.JSState == kOnAccount;
        const bool resettle = again || onAccount;

        // The settlement's number: settled again it keeps its own, a new one takes the next free.
        settlement.BillCode = resettle ? caller.BillCode : FreeNumber(t, ctx, table, settlement.BillCode);

        // The bills are closed before anything else: a bill another desk has settled meanwhile is
        // not settled twice. Settling a settlement again touches only the bills of that settlement.
        // The bill settled here takes the guest of the checkout; the other bills of a merged
        // group keep their own guests (an empty one takes the checkout's).
        qint64 closed = 0;
        for (const CheckoutInput::GroupBill &bill : input.Group) {
            // This condition and the last entry of the value list below depend on the same choice
            // and must be changed together.
            const QString which = resettle ? QStringLiteral(" And RelBillCode = ?")
                                           : QStringLiteral(" And (RZState Is Null Or RZState <> ?)");
            // When settling anew, caller.BillCode is the settlement's number and need not equal
            // the bill's, so a group of one counts as own too.
            const bool own = bill.BillCode == caller.BillCode || input.Group.size() == 1;
            // Both variants hold two placeholders, customer code first, so the one value list fits
            // either.
            const QString guest = own ? QStringLiteral("CustomerCode = ?, Customer = ?")
                                      : QStringLiteral("CustomerCode = Case When CustomerCode Is Null Or CustomerCode = '' Then ? "
                                                       "Else CustomerCode End, Customer = Case When Customer Is Null Or "
                                                       "Customer = '' Then ? Else Customer End");
            closed += Exec(t, QStringLiteral("Update Hotel_BKKD Set RZState = ?, ") + guest
                                  + QStringLiteral(", RelBillCode = ?, EndDate = ? Where BillCode = ?") + which,
                           {QStringLiteral("已经离店"), settlement.CustomerCode, settlement.Customer, settlement.BillCode, now,
                            bill.BillCode, resettle ? caller.BillCode : QStringLiteral("已经离店")});
        }
        // A row whose state has changed since it was loaded no longer matches; the zero count then
        // refuses the save and undoes the bills closed above.
        if (onAccount) {
            // The settlement on account is replaced by the one made now, whatever its deposit.
            if (Exec(t, SqlName::Fill(QStringLiteral("Delete From %1 Where BillCode = ? And JSState = ?"), {table}),
                     {caller.BillCode, kOnAccount})
                == 0)
                throw Refusal{QStringLiteral("该账单已经结账，不能重复结账！")};
        } else if (!again && closed == 0) {
            throw Refusal{QStringLiteral("该账单已经结账，不能重复结账！")};
        }

        // A fresh number has no row here. When settling again, leaving the old row would put two
        // settlements under one number.
        Exec(t, SqlName::Fill(QStringLiteral("Delete From %1 Where BillCode = ?"), {table}), {settlement.BillCode});
        settlement.ID = mdlIndex::GetNewID(t, table.Text());

        // The deposit goes back with the checkout: a negative receipt on each bill holding one.
        if (settlement.mbTYJ != 0 && settlement.YJMoney > 0) {
            for (const CheckoutInput::GroupBill &bill : input.Group) {
                // The amount comes from each bill's own header, not from the settlement: bills
                // holding 100 and 0 give a single receipt of -100.
                const auto held = t.OpenRecordset(QStringLiteral("Select YJMoney From Hotel_BKKD Where BillCode = ?"), {bill.BillCode});
                if (!held)
                    mdlJxc::ThrowDbFailure(t);
                const double deposit = held->MoveFirst() ? held->Number(QStringLiteral("YJMoney")) : 0;
                if (deposit <= 0)
                    continue;
                clsHotel refund = settlement.Clone();
                refund.YJMoney = -deposit;
                // XZDays are days a deposit can add to the stay, as in SaveDeposit; a refund must
                // add none.
                refund.XZDays = 0;
                AddDeposit(t, ctx, refund, bill.BillCode, false);
            }
            // The money has gone back, so the settlement row must not show it as held.
            settlement.YJMoney = 0;
        }

        // Has to run before JSState becomes settled: a record still on account with no mode keeps
        // it empty here, but would be given cash afterwards.
        defaultPayMode(settlement);
        if (settlement.JSState.isEmpty() || onAccount)
            settlement.JSState = kSettled;
        if (onAccount && !input.HasSKModeField)
            settlement.SKMode.clear();
        settlement.BillMan = ctx.UserName;
        settlement.BillDate = again ? caller.BillDate : now;
        if (settlement.EndDate.isEmpty())
            settlement.EndDate = now;
        FillDates(settlement, now);
        AppendRecord(t, table, settlement);

        // Seats go free only while they still hold the bill settled here.
        const int state = releasedState(ctx, input.CleaningMinutes);
        const bool cancel = settlement.JSState == kCancel;
        for (const CheckoutInput::GroupBill &bill : input.Group) {
            if (!again)
                Exec(t,
                     SqlName::Fill(QStringLiteral("Update %1 Set ParentID = 0, ParentCode = '', BillCode = '', State = ? "
                                                  "Where Code = ? And BillCode = ?"),
                                   {seatTable}),
                     {state, bill.Code, bill.BillCode});
            if (cancel)
                Exec(t, SqlName::Fill(QStringLiteral("Delete From %1 Where BillCode = ?"), {lineTable}), {bill.BillCode});
        }

        // Lines changed during the checkout stop charging at their new values; lines added then
        // join their bill. A cancelled bill's goods go back to stock.
        QSet<QString> changedBills;
        // All bills of a cancelled group need their stock posted anew, as their lines were deleted
        // just above; their totals are not recalculated.
        if (cancel)
            for (const CheckoutInput::GroupBill &bill : input.Group)
                changedBills.insert(bill.BillCode);
        if (!cancel) {
            for (const auto &line : input.Lines) {
                // A line already stored is left alone and does not bring its bill into the
                // recalculation.
                if (!line || line->IsSaved)
                    continue;
                const QString billCode = line->BillCode.isEmpty() ? caller.BillCode : line->BillCode;
                // An ID above 0 means a stored row. Goods code and bill number must match too, so
                // an ID alone cannot alter a line of another bill.
                if (line->ID > 0) {
                    Exec(t,
                         SqlName::Fill(QStringLiteral("Update %1 Set StopJS = 1, Amount = ?, Agio = ?, OriginPrice = ?, CJPrice = ?, "
                                                      "Price = ?, SumP = ? Where ID = ? And CLCode = ? And BillCode = ?"),
                                       {lineTable}),
                         {line->Amount(), line->Agio(), line->OriginPrice(), line->CJPrice(), line->Price(), line->SumP(),
                          line->ID, line->Code, billCode});
                } else {
                    // The new ID and bill number go to a clone, so the caller's line is unchanged
                    // if the save is rolled back.
                    clsMtl added = line->Clone();
                    added.ID = mdlIndex::GetNewID(t, lineTable.Text());
                    added.BillCode = billCode;
                    added.BillMan = ctx.UserName;
                    added.StopJS = 1;
                    AppendLine(t, lineTable, added);
                }
                changedBills.insert(billCode);
            }
            // Runs after the last line is written, and the set has each bill recalculated once
            // however many of its lines changed.
            for (const QString &billCode : std::as_const(changedBills))
                if (const QString error = mdlHotel::CalcHotel(t, billCode, nullptr); !error.isEmpty())
                    throw Refusal{error};
        }
        const QString warehouse = StockWarehouse(t, ctx);
        for (const QString &billCode : std::as_const(changedBills))
            mdlHotel::PostConsumptionStock(t, billCode, warehouse, now, ctx.UserName);

        // Only a checkout whose caller had no state yet renews the guest's total, and only with a
        // guest code; a failure rolls back the whole checkout.
        if (caller.JSState.isEmpty() && !settlement.CustomerCode.isEmpty()
            && !mdlJxc::UpdateMemberTotal(t, QStringLiteral("jxc_iock"), settlement.CustomerCode))
            throw mdlJxc::AlreadyLogged{};
        out.BillCode = settlement.BillCode;
        out.ID = settlement.ID;
    });
    if (result.Ok)
        working = settlement;
    return result;
}

} // namespace mdlHotelDesk
