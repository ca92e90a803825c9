#pragma once
// One seat of the front desk (a hotel room, a KTV room, a dining table or a hand tag) with its
// current bill: who is in it since when, at which prices, what was consumed and how the bill is
// settled. The record works out the bill's discount, amount due and change, the number of a new
// bill and the texts the front desk shows; it moves to and from table rows (Serial), header
// fields (SerialControls) and grid rows (SerialGridRow) by column or field name.
// Dates and times are held as texts in the one stored form "yyyy-MM-dd HH:mm:ss"; "now" is read
// from the program's clock.

#include "bills/model/keyed_line.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class DbTool;
class HotelFormFields;
class Recordset;

class clsHotel
{
public:
    int ID = 0;              // row the record was loaded from; its child seats carry it in ParentID
    int OrderType = 0;       // bill type
    int ObjID = 0;           // seat type; seats are listed by ObjID, then OrderNo
    int OrderNo = 0;
    int ParentID = 0;        // the main seat's ID when this one belongs to its bill, else 0
    QString ParentCode;      // the main seat's code
    QString BillCode;        // the current bill
    QString Code;            // room, table or tag number
    QString name;
    QString GroupName;       // seat type name
    int State = 0;           // 0 可供, 1 开单, 2 预订, 3 清洁, 4 维修, 5 保留, 6 停用
    QString RoomTel;
    QString GateKeyCode;
    QString Address;
    int ForeColor = 0;
    QString BackColor;
    QString BeginDate;       // arrival or start of charging
    QString EndDate;         // departure
    int YZDays = 1;          // booked length: days for rooms, hours for KTV rooms
    int XZDays = 0;          // length of an extension
    QString YDLKDate;        // planned departure
    QString BillMan;
    QString BillDate;
    QString RemainTimes;     // a booking is held until then
    QString RZState;         // "正在消费" or "已经离店"
    int AutoCancel = 0;
    QString OutDepartMent;
    QString InDepartMent;
    QString Remark;
    int FlagF = 0;           // 0 open, 3 settled
    double ZLMoney = 0;      // change as the bill window last stored it
    QString EmpMan;
    QString OrderCaption;    // "消费"
    double MinConsume = 0;
    double MaxMans = 0;
    double PriceDay = 0;
    double PriceHalf = 0;
    double PriceHour = 0;
    double PriceYJ = 0;      // deposit per day of stay
    double OriginPrice = 0;  // list price
    double Price = 0;        // price charged
    int AmountBed = 0;
    int CanHourJF = 0;       // nonzero: may be charged by the hour
    double TotalSumHK = 0;   // consumption before discount
    double TotalPrice = 0;   // amount receivable after discount
    QString InvoiceFlag;     // "是" or "否"
    double YJMoney = 0;      // deposit paid
    double DJQMoney = 0;     // vouchers deducted from the amount due
    double mSSMoney = 0;     // amount due as SSMoney() last worked it out
    double QDMoney = 0;      // amount signed for
    double SKMoney = 0;      // amount received
    double mYHMoney = 0;     // discount as last set through SetYHMoney
    double BKZFMoney = 0;    // amount tendered by the guest
    QString JSState;         // "", "已结账", "挂账", "免费", "退单"
    int mbTYJ = 0;           // 1: the deposit is returned at settlement
    int HourJF = 0;          // nonzero: the bill is charged by the hour
    QString SKMode;          // payment mode
    QString FKMode;
    QString Sex;
    QString CusSource;
    QString CusType;
    QString CusGrade;
    QString CusArea;
    QString Grade;
    QString CustomerCode;
    QString Customer;
    QString CorpName;
    int CusCount = 1;
    QString CusAddress;
    QString Tel;
    QString IDClass;
    QString IDNumber;
    QString IDCard;
    QString AgioType;
    double Agio = 1;         // discount rate; 0 counts as 1
    double Cess = 0;
    QString ChangeType;
    int InOutType = 0;
    QString InvoiceType;
    int ZZCXType = 0;
    double TotalJF = 0;
    QString InCK;
    QString OutCK;
    QString InAccount;
    QString OutAccount;
    int RateType = 0;
    int IsHotel = 0;         // 1: a hotel room
    int FJCount = 0;         // child seats, as GetChildCodeList last counted them
    bool IsKTV = false;
    QString Custom1;
    QString Custom2;
    QString Custom3;
    QString Custom4;
    QString Custom5;
    double GZMoney = 0;      // amount charged to an account ("挂账")

    // ---- money ----
    // The discount: |TotalSumHK - TotalPrice|, rounded to 2 decimals.
    double YHMoney() const;
    // Sets the discount; TotalPrice becomes TotalSumHK less it.
    void SetYHMoney(double dYHMoney);
    // The amount still due by the settlement state, rounded to 2 decimals (kept unrounded in
    // mSSMoney); negative when the deposit exceeds the bill.
    double SSMoney();
    // The change: BKZFMoney less the amount due, rounded to 2 decimals.
    double GetZLMoney();

    // ---- prices and numbers ----
    // The list price is the hourly price when the bill is charged by the hour, else the day price.
    double GetOriginPrice();
    // The list price, and the price charged at the discount rate (0 counting as 1); a seat with an
    // hourly price and no day price is charged by the hour (HourJF 1).
    void UpdatePrice();
    // The seat code followed by now as "yymmddhhmmss"; kept in BillCode.
    QString GenNewBillCode();

    // ---- texts ----
    // Now in the stored form, and a moment in it.
    static QString NowText();
    // The time since BeginDate as days, hours and minutes.
    QString HasXHSJ() const;
    // The name of State; "" for an unknown state.
    QString GetStrState() const;
    // The time since BeginDate (set to now when empty): "1天1小时0分" for a hotel room (lType 21),
    // "1小时15分" otherwise; "" under a minute.
    QString GetYYTime(int lType);
    // The seat's cell: its code, with lShowState 1 also its state and type, then its main seat,
    // guest and remark, and for an open seat how it is charged; lines end with CR.
    QString GetCellText(int lShowState) const;
    // The detail text of a dining table (lType 22) or a room.
    QString GetDetailText(int lType, DbTool *db);
    // The same with the codes of the joined seats already read (as GetChildCodeList reads them);
    // without them the list stays empty and FJCount as it is.
    QString GetDetailText(int lType, const std::optional<QStringList> &childCodes);
    // The codes of the seats joined to this one from the edition's seat view, six to a line;
    // FJCount becomes their number. A failed read gives "" and leaves FJCount.
    QString GetChildCodeList(DbTool *db);
    // Seat codes as the joined-seat list shows them: comma-separated, six to a line.
    static QString ChildCodeText(const QStringList &codes);
    // From 20 minutes before the booked hours of an open KTV room run out.
    bool IsOverTime() const;
    // A KTV room's planned end: its start (`start` while it has none) plus the hours booked and
    // `extraHours` more; "" while no hour is booked, for an open-ended stay has no planned end.
    QString KtvPlannedEnd(int extraHours, const QDateTime &start) const;
    // A copy of the seat and its bill without what belongs to this one window (the amount on
    // account, the change, the colours, the warehouses and accounts).
    clsHotel Clone() const;

    // ---- bindings ----
    // bLoad true loads the record from the current row of `rs`, false saves it into that row,
    // by column name; a column the record does not know is passed over. Returns "" or what
    // went wrong, naming the column; on a failed load the record is unchanged.
    QString Serial(bool bLoad, Recordset &rs);
    // bLoad true shows the record in the fields, false takes the fields into the record. Returns
    // "" or what went wrong, naming the field; a failed take leaves the record unchanged.
    QString SerialControls(bool bLoad, HotelFormFields *fields);
    // bLoad true shows the record in the row's values, false takes them into the record. Returns
    // "" or what went wrong, naming the column; a failed take leaves the record unchanged.
    QString SerialGridRow(bool bLoad, KeyedLine &row);

private:
    // The detail text with the joined-seat list `children` already made.
    QString detailText(int lType, const QString &children);
};
