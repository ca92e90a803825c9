#pragma once
// One row about goods, wherever it occurs: a goods master row, a price-list row, a bill line, a
// bill-of-materials row, a consumption line, a row of a stock analysis. Grids keep one per row and
// windows hand goods to each other as copies (Clone), never as shared objects.
//
// Besides plain fields the record keeps three small models consistent:
// - prices: list price OriginPrice, discount rate Agio, deal price before tax CJPrice, tax rate
//   Cess (percent) and the tax-inclusive Price, which is always CJPrice x (1 + Cess / 100). A rate
//   of 0 counts as 1 wherever a price is derived from it; the stored rate stays 0. The order in
//   which a caller assigns the three prices decides the outcome.
// - auxiliary units: the quantity Amount in the base unit can also be held as a count of a first
//   (UAmount1) and a second (UAmount2) auxiliary unit plus a rest in the base unit (UBAmount); the
//   factors come from the text FZUnit ("name=factor1=factor2").
// - line sums, computed afresh on every read.
// Nothing is rounded here.
//
// The stored fields behind the properties (mOriginPrice ... mdUXS2) are public for readers, but
// writing them directly skips the recalculations.

#include <QMap>
#include <QString>

class Recordset;

class clsMtl
{
public:
    clsMtl();

    QString ParentCode;     // parent goods of a bill-of-materials row
    int ParentID = 0;
    int ObjID = 0;          // record that owns the row
    QString BillCode;       // bill the line belongs to
    int PreID = 0;          // previous ID while the line-saving routine renumbers the line
    int ID = 0;             // negative: the line has no stored row yet
    int MtlType = 0;        // goods kind; kind 7 has no package count
    int RowLevel = 0;
    int OrderNo = 0;        // position within the bill
    QString Code;           // goods code
    QString BarCode;
    QString Color;
    int ColorID = 0;
    QString SizeEx;
    QString PinPai;         // brand
    QString SNPre;          // serial-number prefix
    QString SNLen;          // serial-number length, held as text, stored as a number
    QString FCode;
    QString PosCode;
    QString sName;          // short name
    QString name;           // goods name
    int GroupID = 0;
    QString GroupName;
    QString XHType;         // model and size (型号规格)
    QString MoneyType;      // currency of the prices
    QString CodeEx;
    QString Unit;           // unit of Amount
    double AmountExec = 0;  // executed by follow-up bills
    double QMAmount = 0;    // book stock on a stock-taking line
    double PDAmount = 0;    // counted quantity on a stock-taking line
    double UpAmount = 0;    // stock upper limit, 0 none
    double DownAmount = 0;  // stock lower limit, 0 none
    double CurCkSumAmount = 0; // stock in the warehouse in question (set before GetWarnMsg)
    double CurCkPHSumAmount = 0;
    double BuyPrice = 0;
    double CostPrice = 0;
    double SalePrice = 0;
    QString EmpMan;
    double JF = 0;          // points per unit
    QString DefaultCK;      // default warehouse
    QString Remark;
    QString Memos;
    int AgioFlag = 1;
    QString Provide;
    QString ProductArea;
    int UseDate = 0;        // shelf life in months
    double Cess = 0;        // tax rate in percent; changing it leaves CJPrice alone
    double mOriginPrice = 0;
    double mCJPrice = 0;
    double mAgio = 1;
    double Price1 = 0;
    double Price2 = 0;
    double PriceNew = 0;    // new price of a price-adjustment line
    QString RelBillCode;    // source bill; empty when the line was not made from another bill
    int RelOrderType = 0;
    QString RelBillDate;
    int CustomerID = 0;
    double UnAmountExec = 0;
    int KCFlag = 0;         // 1 above the upper limit, -1 below the lower limit (GetWarnMsg)
    int IOType = 0;         // stock direction: +1 in, -1 out
    int IsRoom = 0;
    int RateType = 0;
    bool IsSaved = false;   // the line is stored
    int TDFlag = 0;
    int CheckFlag = 0;
    int Version = 0;        // the goods row's version when it was read (goods only; never written back)
    QString AuthDate;
    QString AuthMan;
    QString BillMan;
    QString BillDate;
    QString CKName;         // warehouse of the line
    double CusVal1 = 0;
    double CusVal2 = 0;
    double CusVal3 = 0;
    QString CusText1;
    QString CusText2;
    QString CusText3;
    QString CusText4;
    QString CusText5;
    QString XFDate;         // consumption date and time; now on a new record
    QString XQDate;         // today on a new record
    QString SJJHDate;
    double JS = 0;          // pieces per package
    int PrintFlag = 0;
    int EditFlag = 0;       // -1 on the lines of a voided bill
    QString mstrFZUnit;
    double mdUBAmount = 0;
    double mdUAmount1 = 0;
    double mdUXS1 = 0;      // base units in one first auxiliary unit
    double mdUAmount2 = 0;
    double mdUXS2 = 0;      // base units in one second auxiliary unit
    bool IsNeedCalcUnit = false;
    QString CKAmountInfo;   // stock per warehouse, worded for a cell tip
    QString CKPHAmountInfo; // stock per warehouse and batch, worded for a cell tip
    int StopJS = 0;
    int HourJF = 0;
    int SizeGroupID = 0;
    int ColorGroupID = 0;
    // The quantity of each size of the line's size group typed into its size columns, by size ID;
    // a size never typed has no entry.
    QMap<int, double> SizeAmounts;
    QString PiHao;          // batch number
    QString ExpDate;        // expiry date of the batch
    QString PiHaoList;

    // Quantity in the base unit; stored and returned as set.
    void SetAmount(double dVal) { mAmount = dVal; }
    double Amount() const { return mAmount; }

    // A non-empty text is stored and its factors read (CalcUnitXS); an empty text is ignored.
    void SetFZUnit(const QString &strFZUnit);
    QString FZUnit() const { return mstrFZUnit; }
    // Reads the factors from the stored FZUnit: the leading number of the parts after the first
    // and the second "="; a factor whose part is missing keeps its value. The argument is unused.
    void CalcUnitXS(const QString &strFZUnit = {});

    void SetUBAmount(double dVal) { mdUBAmount = dVal; }
    double UBAmount() const { return mdUBAmount; }
    void SetUAmount1(double dVal) { mdUAmount1 = dVal; }
    double UAmount1() const { return mdUAmount1; }
    // Price per first / second auxiliary unit: sets CJPrice to dVal / factor when the factor is
    // not 0, otherwise nothing changes.
    void SetUPrice1(double dVal);
    double UPrice1() const { return CJPrice() * mdUXS1; }
    void SetUPrice2(double dVal);
    // Stores the count, then recomputes Amount (CalcSumAmount).
    void SetUAmount2(double dVal);
    double UAmount2() const { return mdUAmount2; }

    // With FZUnit set: Amount = factor1 x UAmount1 + UBAmount + factor2 x UAmount2.
    void CalcSumAmount();
    // Splits Amount into UAmount2, UAmount1 and UBAmount (whole numbers, halves to even; a step
    // whose factor is 0 leaves its count alone). Throws VbError 11 for a factor that rounds to 0
    // and 6 for a quantity or factor beyond the 32-bit range.
    void CalcFJAmount();

    // Number of packages: 0 for kind 7; otherwise Amount / JS, a JS of 0 being set to 1 first.
    double PerJS();

    // The stock-limit warning of this goods in warehouse sCkName, or "" (KCFlag then unchanged).
    QString GetWarnMsg(const QString &sCkName);

    double CJPrice() const { return mCJPrice; }
    // Keeps the discount following the deal price while there is a list price, otherwise derives
    // the list price; a deal price of 0 clears the list price.
    void SetCJPrice(double vNewValue);
    double OriginPrice() const { return mOriginPrice; }
    void SetOriginPrice(double vNewValue);
    double Agio() const { return mAgio; }
    void SetAgio(double vNewValue);
    double Price() const { return mCJPrice * (1 + Cess / 100); }
    // Takes effect only while CJPrice is 0. Throws VbError 11 when Cess is -100 and a price is due.
    void SetPrice(double dVal);
    // Always sets CJPrice to dVal / (1 + Cess / 100). Throws VbError 11 when Cess is -100.
    void UpdatePrice(double dVal);

    double SumHK() const { return mOriginPrice * mAmount; }
    double SumP() const { return mAgio == 0 ? 0 : mAmount * Price(); }
    // When Price is not 0, Amount becomes dSum / Price.
    void UpdateSumP(double dSum);
    double SumPEx() const { return SumP() + CusVal1 + CusVal2 + CusVal3; }
    double SumJF() const { return mAmount * JF; }
    double SumYH() const { return (mOriginPrice - Price()) * mAmount; }
    double SumDiffPrice() const { return (PriceNew - Price()) * mAmount; }
    double SumCess() const { return mAmount * mCJPrice * Cess / 100; }
    double SumLR() const { return (Price() - CostPrice) * mAmount; }
    double SumLRRate() const { return CostPrice == 0 ? 0 : (Price() - CostPrice) * 100 / CostPrice; }
    double SumCost() const { return mAmount * CostPrice; }

    // A copy of the fields a receiver needs, assigned through the setters in a fixed order so the
    // copy ends with the source's prices and quantity. Not copied: ParentCode, ParentID, ObjID,
    // PreID, RowLevel, sName, GroupID, AmountExec, QMAmount, PDAmount, the stock amounts and
    // texts, JF, PriceNew, RelOrderType, RelBillDate, UnAmountExec, KCFlag, IOType, IsSaved,
    // AuthDate, AuthMan, BillDate, CKName, PrintFlag, UBAmount, IsNeedCalcUnit, ExpDate, PiHaoList,
    // Version.
    clsMtl Clone() const;
    // A line with neither goods code nor name: the empty line left for typing, dropped at a save.
    bool IsBlank() const { return Code.trimmed().isEmpty() && name.trimmed().isEmpty(); }

    // Exchanges the record with the current row of rs by column name (bLoad true reads the row,
    // false writes it); see cls_mtl_serial.cpp. Neither moves nor updates rs; a failing column is
    // logged and skipped, nothing reaches the caller.
    void Serial(bool bLoad, Recordset &rs);

    // Code, CR LF, name, CR LF, "价格:" and SalePrice.
    QString GetCellText() const;

private:
    double mAmount = 0;
};
