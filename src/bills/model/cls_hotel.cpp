/*
 * Works out what a seat owes and costs, how long it has been in use and the texts that present it.
 * Prices run from the hourly or day price through OriginPrice to Price; money runs from TotalSumHK
 * less a discount to TotalPrice, then less the payments in SSMoney, which GetZLMoney compares with
 * the amount tendered. Several getters also store what they find, so calling them changes the
 * record. For the detail text the joined seats are listed and counted first, then detailText lays
 * out the lines.
 */
#include "bills/model/cls_hotel.h"

#include "bills/model/hotel_seats.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <cmath>

namespace {

constexpr QChar kCR = QChar(13);

double money(double value)
{
    return vb::Round(value, 2);
}

// Minute boundaries crossed from the text `from` to now; false when `from` is no date.
bool minutesSince(const QString &from, qint64 *minutes)
{
    // Minutes are counted by boundaries, so 10:00:59 to 10:01:00 is 1 and 10:00:00 to 10:00:59 is
    // 0; a start after now gives a negative count. When the text is no date, the target of
    // `minutes` is left untouched.
    bool ok = false;
    const QDateTime begin = vb::CDate(from, &ok);
    if (!ok)
        return false;
    *minutes = vb::DateDiff(QLatin1Char('n'), begin, vb::Clock::Now());
    return true;
}

} // namespace

// A TotalPrice above TotalSumHK, say 550 against 500, also reads as 50. mYHMoney is not consulted,
// so a later change of either total shows here at once.
double clsHotel::YHMoney() const
{
    return money(std::fabs(TotalSumHK - TotalPrice));
}

void clsHotel::SetYHMoney(double dYHMoney)
{
    mYHMoney = dYHMoney;
    TotalPrice = TotalSumHK - dYHMoney;
}

// The branches are tested in order: JSState decides before SKMode, so a bill on account (挂账) is
// not zeroed by a free payment mode. On account, a GZMoney of 0 gives 0, and with mbTYJ 1 the
// deposit is not deducted because it is handed back. Otherwise a total of 500 with a deposit of
// 200 and vouchers of 50 leaves 250.
double clsHotel::SSMoney()
{
    double due = 0;
    if (JSState == QStringLiteral("退单") || JSState == QStringLiteral("免费"))
        due = 0;
    else if (JSState == QStringLiteral("挂账"))
        due = GZMoney == 0 ? 0
              : mbTYJ == 1 ? TotalPrice - QDMoney - DJQMoney - GZMoney
                           : TotalPrice - YJMoney - QDMoney - DJQMoney - GZMoney;
    else if (SKMode == QStringLiteral("免费"))
        due = 0;
    else
        due = TotalPrice - YJMoney - QDMoney - DJQMoney;
    mSSMoney = due;
    return money(due);
}

double clsHotel::GetZLMoney()
{
    return money(BKZFMoney - SSMoney());
}

double clsHotel::GetOriginPrice()
{
    OriginPrice = HourJF != 0 ? PriceHour : PriceDay;
    return OriginPrice;
}

// HourJF has to be settled before GetOriginPrice, which picks the price by it. A day price of 300
// at rate 0.8 gives a Price of 240, and at rate 0 it stays 300. Price is not rounded here.
void clsHotel::UpdatePrice()
{
    // A seat with an hourly price and no day price can only be charged by the hour.
    if (HourJF == 0 && PriceDay == 0 && PriceHour > 0)
        HourJF = 1;
    GetOriginPrice();
    Price = (Agio != 0 ? Agio : 1) * OriginPrice;
}

QString clsHotel::GenNewBillCode()
{
    BillCode = Code + vb::Format(vb::Clock::Now(), u"yymmddhhmmss");
    return BillCode;
}

QString clsHotel::NowText()
{
    return vb::DateTimeText(vb::Clock::Now());
}

QString clsHotel::HasXHSJ() const
{
    qint64 minutes = 0;
    if (!minutesSince(BeginDate, &minutes))
        return {};
    const qint64 days = minutes / (24 * 60);
    return QStringLiteral("%1天%2小时%3分").arg(days).arg((minutes / 60) % 24).arg(minutes % 60);
}

QString clsHotel::GetStrState() const
{
    static const char16_t *const names[] = {u"可供", u"开单", u"预订", u"清洁", u"维修", u"保留", u"停用"};
    return State >= 0 && State <= 6 ? QString::fromUtf16(names[State]) : QString();
}

QString clsHotel::GetYYTime(int lType)
{
    if (BeginDate.isEmpty())
        BeginDate = NowText();
    qint64 m = 0;
    if (!minutesSince(BeginDate, &m) || m < 1)
        return {};
    // From here m is at least 1, so the divisions work on positive numbers. For 1565 minutes h is
    // 26 and d is 1: type 21 shows 1天2小时5分, the others 26小时5分.
    const qint64 h = (m - m % 60) / 60;
    const qint64 d = (h - h % 24) / 24;
    if (lType == 21)
        return QStringLiteral("%1天%2小时%3分").arg(d).arg(h % 24).arg(m % 60);
    return QStringLiteral("%1小时%2分").arg(h).arg(m % 60);
}

QString clsHotel::GetCellText(int lShowState) const
{
    QString text = Code;
    if (lShowState == 1)
        text += kCR + GetStrState() + kCR + GroupName;
    if (!ParentCode.isEmpty())
        text += kCR + QStringLiteral("主:") + ParentCode;
    if (!Customer.isEmpty())
        text += kCR + Customer;
    if (!Remark.isEmpty())
        text += kCR + Remark;
    if (lShowState == 1 && State == 1)
        text += kCR + (HourJF != 0 ? QStringLiteral("钟点房") : QStringLiteral("全天房"));
    return text;
}

// The list is fetched before detailText runs because GetChildCodeList also sets FJCount, which
// detailText reads.
QString clsHotel::GetDetailText(int lType, DbTool *db)
{
    // Only an open room lists its joined seats.
    const QString children = lType != 22 && State == 1 ? GetChildCodeList(db) : QString();
    return detailText(lType, children);
}

QString clsHotel::GetDetailText(int lType, const std::optional<QStringList> &childCodes)
{
    QString children;
    if (lType != 22 && State == 1 && childCodes) {
        children = ChildCodeText(*childCodes);
        FJCount = int(childCodes->size());
    }
    return detailText(lType, children);
}

QString clsHotel::detailText(int lType, const QString &children)
{
    QString text;
    // Appends label, value and `ends` carriage returns: 1 puts the next item on the following
    // line, 2 leaves a blank line between them.
    const auto item = [&text](const char16_t *label, const QString &value, int ends) {
        text += QString::fromUtf16(label) + value + QString(ends, kCR);
    };
    const auto num = [](double value) { return vb::NumText(value); };
    if (lType == 22) {
        item(u"餐桌编号:", Code, 2);
        if (State == 1) {
            item(u"最低消费:", num(MinConsume), 2);
            item(u"所在区域:", Address, 2);
            item(u"进店时间:", BeginDate, 2);
            const QString elapsed = GetYYTime(lType);
            item(u"已用时间:", elapsed, 2);
            item(u"应收金额:", num(TotalPrice), 2);
        } else if (State == 2) {
            item(u"预定宾客:", Customer, 2);
            item(u"宾客电话:", Tel, 2);
            item(u"预抵时间:", BeginDate, 2);
            item(u"保留时间:", RemainTimes, 2);
            item(u"最低消费:", num(MinConsume), 2);
            item(u"所在区域:", Address, 2);
        } else {
            item(u"最低消费:", num(MinConsume), 2);
            item(u"所在区域:", Address, 2);
        }
        return text;
    }
    item(u"房间编号:", Code, 2);
    if (State == 1) {
        item(u"宾客姓名:", Customer, 1);
        item(u"标准单价:", num(GetOriginPrice()), 1);
        item(u"折后单价:", num(Price), 2);
        item(u"房间电话:", RoomTel, 1);
        item(u"所在区域:", Address, 2);
        // The arrival is shown as it was; the elapsed time sets an empty one to now.
        const QString begin = BeginDate;
        item(u"进店时间:", begin, 1);
        const QString elapsed = GetYYTime(lType);
        item(u"已用时间:", elapsed, 2);
        item(u"已交押金:", num(YJMoney), 1);
        item(u"应收金额:", num(TotalPrice), 2);
        item(CanHourJF != 0 ? u"钟点计费:" : u"全天房:", num(TotalPrice), 2);
        item(u"子房间号:", children, 1);
        if (FJCount >= 2)
            item(u"子房间数:", QString::number(FJCount), 2);
    } else if (State == 2) {
        item(u"预定宾客:", Customer, 2);
        item(u"宾客电话:", Tel, 2);
        item(u"房间电话:", RoomTel, 2);
        item(u"所在区域:", Address, 2);
        item(u"预抵时间:", BeginDate, 2);
        item(u"预离时间:", EndDate, 2);
        item(u"保留时间:", RemainTimes, 2);
    } else {
        item(u"标准单价:", num(GetOriginPrice()), 2);
        item(u"房间电话:", RoomTel, 2);
        item(u"所在区域:", Address, 2);
    }
    return text;
}

QString clsHotel::GetChildCodeList(DbTool *db)
{
    if (!db)
        return {};
    // The view comes from the program's own table of editions, never from outside.
    const std::optional<SqlName> view = SqlName::From(mdlHotelSeats::SeatView(glngSoftID, IsHotel));
    if (!view)
        return {};
    const auto rs = db->OpenRecordset(SqlName::Fill(QStringLiteral("select Code from %1 where ParentID = ? order by ObjID, OrderNo, Code"), {*view}),
                                      {ID});
    if (!rs)
        return {};
    QStringList codes;
    for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
        codes.append(rs->Text(QStringLiteral("Code")));
    // Reached only after a successful read, so a seat with no joined seats gets 0 here, while a
    // failure above keeps the old count.
    FJCount = int(codes.size());
    return ChildCodeText(codes);
}

QString clsHotel::ChildCodeText(const QStringList &codes)
{
    QString text;
    int count = 0;
    // The break comes after the comma: seven codes give six on the first line, each followed by a
    // comma, then the seventh alone without one.
    for (const QString &code : codes) {
        text += code + QLatin1Char(',');
        if (++count % 6 == 0)
            text += kCR;
    }
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

bool clsHotel::IsOverTime() const
{
    if (!IsKTV || State != 1 || YZDays == 0)
        return false;
    qint64 minutes = 0;
    // For 3 booked hours the limit is 180 - 20 = 160, so the result turns true at 161 minutes. A
    // BeginDate that is no date gives false. Widening YZDays first keeps the product from
    // overflowing an int.
    return minutesSince(BeginDate, &minutes) && minutes > qint64(YZDays) * 60 - 20;
}

QString clsHotel::KtvPlannedEnd(int extraHours, const QDateTime &start) const
{
    // With 3 hours booked from 18:00 and 2 extra, the end is 23:00. A BeginDate that reads as a
    // date takes precedence over `start`.
    const int hours = YZDays + extraHours;
    if (hours <= 0)
        return {};
    bool ok = false;
    const QDateTime begun = vb::CDate(BeginDate, &ok);
    return vb::DateTimeText((ok ? begun : start).addSecs(qint64(hours) * 3600));
}

clsHotel clsHotel::Clone() const
{
    // Fields are copied one by one into a fresh record, so a field without a line here keeps the
    // default its declaration gives; a new field needs its own line to travel with the copy.
    clsHotel c;
    c.ID = ID;
    c.ParentID = ParentID;
    c.OrderNo = OrderNo;
    c.BillCode = BillCode;
    c.ParentCode = ParentCode;
    c.Code = Code;
    c.name = name;
    c.GroupName = GroupName;
    c.Address = Address;
    c.RoomTel = RoomTel;
    c.GateKeyCode = GateKeyCode;
    c.PriceDay = PriceDay;
    c.PriceHalf = PriceHalf;
    c.PriceHour = PriceHour;
    c.PriceYJ = PriceYJ;
    c.DJQMoney = DJQMoney;
    // c.TotalSumHK is still 0 at this point, so the TotalPrice set by this call is only
    // provisional. The plain copies of TotalPrice and TotalSumHK further down must stay after it;
    // otherwise the copy would carry the negated discount as its total.
    c.SetYHMoney(YHMoney());
    c.RemainTimes = RemainTimes;
    c.AmountBed = AmountBed;
    c.CanHourJF = CanHourJF;
    c.HourJF = HourJF;
    c.IsHotel = IsHotel;
    c.BeginDate = BeginDate;
    c.EndDate = EndDate;
    c.YZDays = YZDays;
    c.XZDays = XZDays;
    c.YDLKDate = YDLKDate;
    c.Agio = Agio;
    c.AgioType = AgioType;
    c.OriginPrice = OriginPrice;
    c.Price = Price;
    c.BillDate = BillDate;
    c.BillMan = BillMan;
    c.State = State;
    c.InOutType = InOutType;
    c.InvoiceType = InvoiceType;
    c.TotalPrice = TotalPrice;
    c.TotalSumHK = TotalSumHK;
    c.YJMoney = YJMoney;
    c.QDMoney = QDMoney;
    c.SKMoney = SKMoney;
    c.BKZFMoney = BKZFMoney;
    c.InvoiceFlag = InvoiceFlag;
    c.JSState = JSState;
    c.SKMode = SKMode;
    c.FKMode = FKMode;
    c.RZState = RZState;
    c.IDNumber = IDNumber;
    c.CustomerCode = CustomerCode;
    c.Tel = Tel;
    c.Customer = Customer;
    c.IDClass = IDClass;
    c.CorpName = CorpName;
    c.CusSource = CusSource;
    c.CusGrade = CusGrade;
    c.CusType = CusType;
    c.CusAddress = CusAddress;
    c.CusCount = CusCount;
    c.Sex = Sex;
    c.Grade = Grade;
    c.FlagF = FlagF;
    c.EmpMan = EmpMan;
    c.Remark = Remark;
    c.OrderType = OrderType;
    c.OrderCaption = OrderCaption;
    c.MinConsume = MinConsume;
    c.MaxMans = MaxMans;
    c.AutoCancel = AutoCancel;
    c.OutDepartMent = OutDepartMent;
    c.InDepartMent = InDepartMent;
    c.Custom1 = Custom1;
    c.Custom2 = Custom2;
    c.Custom3 = Custom3;
    c.Custom4 = Custom4;
    c.Custom5 = Custom5;
    return c;
}
