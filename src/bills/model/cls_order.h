#pragma once
// One bill header in memory, for every bill type: the fields bear the names of the header
// columns; each header table holds the subset its bill kinds use. Serial exchanges the record
// with a row, SerilaControl with the header fields of the bill window.

#include <QString>

#include <memory>

#include "bills/model/order_extension.h"

class ControlItems;
class Recordset;

class clsOrder
{
public:
    int ID = 0;
    int ObjID = 0;
    QString Code;
    QString RelBillCode;
    QString InDepartMent;
    QString OutDepartMent;
    QString CustomerCode;
    QString Vender;
    QString Customer;
    QString LinkMan;
    QString LinkCall;
    QString CorpAddress;
    QString CorpFax;
    QString HeadShip;
    QString DHDate;
    QString JHDate;
    QString JHAddress;
    double TotalSumHK = 0;
    double TotalPrice = 0;
    double YUSFK = 0;
    double RealSFMoney = 0;
    int FlagE = 0;
    double DJQMoney = 0;
    double SSMoney = 0;
    double QDMoney = 0;
    double SKMoney = 0;
    double BKZFMoney = 0;
    QString JSTypeEx;
    double YSFMoney = 0;
    double YTMoney = 0;
    QString EmpCode;
    QString EmpMan;
    QString BGMan;
    QString YSMan;
    int CheckFlag = 0;
    QString OldCode;
    QString CheckCode;
    QString MoneyType;
    int FlagY = 0;
    int FlagF = 0;
    QString DDState;
    QString Remark;
    QString OrderCaption;
    QString SHType;
    int JHQX = 0;
    QString InCK;
    QString Branch;
    QString OutCK;
    QString SRType;
    QString ZCType;
    QString Custom1;
    QString Custom2;
    QString Custom3;
    QString Custom4;
    QString Custom5;
    QString Custom6;
    QString Custom7;
    QString Custom8;
    QString Custom9;
    QString Custom10;
    QString HTCode;
    QString ProjName;
    QString InAccount;
    QString OutAccount;
    QString FKMode;
    QString SKMode;
    int FKType = 0;
    int SKType = 0;
    int TKType = 0;
    QString FKTypeT;
    QString SKTypeT;
    QString TKTypeT;
    int JSType = 0;
    QString JSState;
    int SFKTimeLimit = 0;
    QString AgioType;
    double Agio = 0;
    double Cess = 0;
    QString ChangeType;
    int InOutType = 0;
    QString InvoiceType;
    int ZZCXType = 0;
    double TotalJF = 0;
    QString MemGrade;
    bool HasRelOrder = false;
    int OperType = 0;
    int FlowID = 0;
    QString AuthStatus;
    QString BillMan;
    QString BillDate;
    QString AuthMan;
    QString AuthDate;
    // The stored row's version when the bill was read or last saved: an edit writes only over
    // that version (see mdlVersion).
    int Version = 0;
    bool HasSCD = false;
    std::shared_ptr<OrderExtension> mcSCD;
    bool HasCW = false;
    std::shared_ptr<OrderExtension> mCW;

    // The discount amount. Reading fills TotalSumHK from TotalPrice while it is 0;
    // assigning moves TotalPrice to TotalSumHK - d.
    double YHMoney();
    void SetYHMoney(double dYHMoeny);
    // Change handed back: BKZFMoney - SSMoney, to cents.
    double GetZLMoney() const;
    // Still to be received or paid.
    double WSFMoney() const;

    int OrderType() const { return mOrderType; }
    // Production types 4701..4704 raise HasSCD, 5101 raises HasCW; neither is ever lowered.
    void SetOrderType(int t);

    // Exchanges the record with the current row of rs by column name; never moves or updates
    // the row set and never writes "id".
    void Serial(bool bLoad, Recordset &rs);

    // A copy for a derived bill: unaudited, unprinted, nothing received, paid or returned.
    clsOrder Clone() const;

private:
    int mOrderType = 0;
    double mYHMoney = 0;
};
