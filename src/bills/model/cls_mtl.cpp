/*
 * Keeps the prices, unit counts and quantity of a goods row in step as single values are assigned.
 * List price, discount rate and deal price each have a setter that reworks another of the three,
 * and tax-inclusive or per-unit prices are first converted and then passed to SetCJPrice. The unit
 * routines read two factors from a text, join counts into the quantity and split it again. Setters
 * overwrite one another's results, so call order decides the outcome, and Clone relies on this.
 */
#include "bills/model/cls_mtl.h"

#include "core/error_log.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QStringList>
#include <limits>

namespace {

// A discount rate of 0 means "no discount" wherever a price is derived from it.
double rateOf(double agio)
{
    return agio == 0 ? 1 : agio;
}

[[noreturn]] void fail(int number)
{
    throw VbError(number, mdlFile::ErrorDescription(number));
}

// Whole number, halves to even, as the unit split counts in 32-bit integers.
qint64 wholeOf(double value)
{
    const qint64 n = vb::CLng(value);
    // The range is tested after rounding, so 2147483647.4 still passes while 2147483647.5 raises
    // error 6.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        fail(6);
    return n;
}

// Divisor of the tax-inclusive price.
double taxFactor(double cess)
{
    const double f = 1 + cess / 100;
    // A Cess of -100 gives exactly 0; a floating-point division would then yield infinity or NaN
    // instead of raising an error.
    if (f == 0)
        fail(11);
    return f;
}

// The texts a new line is dated with, written once for each date and time the clock shows (a
// line is made for every row of a bill, and the clock moves by whole seconds).
struct Dating
{
    bool valid = false;
    QDate date;
    QTime time;
    QString now;
    QString today;
};

// The reference points to one record per thread, which a later call may rewrite, so copy the texts
// out as the constructor does.
const Dating &dating()
{
    thread_local Dating d;
    const QDateTime now = vb::Clock::Now();
    const QDate date = now.date();
    const QTime time = now.time();
    if (!d.valid || date != d.date || time != d.time) {
        d.now = vb::DateTimeText(now);
        d.today = vb::DateText(date);
        d.date = date;
        d.time = time;
        // An invalid clock reading is not kept as a match, so the next call builds the texts
        // again.
        d.valid = now.isValid();
    }
    return d;
}

} // namespace

clsMtl::clsMtl()
{
    SetAgio(1);
    const Dating &d = dating();
    XFDate = d.now;
    AgioFlag = 1;
    XQDate = d.today;
}

void clsMtl::SetFZUnit(const QString &strFZUnit)
{
    if (strFZUnit.isEmpty())
        return;
    // Must be stored before the call below, which parses the member and not its argument.
    mstrFZUnit = strFZUnit;
    CalcUnitXS(strFZUnit);
}

void clsMtl::CalcUnitXS(const QString &)
{
    const QStringList parts = mstrFZUnit.split(QLatin1Char('='));
    // "box=12=144" gives factors 12 and 144; "box=12" sets the first and leaves the second as it
    // was.
    if (parts.size() > 1)
        mdUXS1 = vb::Val(parts.at(1));
    if (parts.size() > 2)
        mdUXS2 = vb::Val(parts.at(2));
}

void clsMtl::SetUPrice1(double dVal)
{
    if (mdUXS1 != 0)
        SetCJPrice(dVal / mdUXS1);
}

void clsMtl::SetUPrice2(double dVal)
{
    if (mdUXS2 != 0)
        SetCJPrice(dVal / mdUXS2);
}

void clsMtl::SetUAmount2(double dVal)
{
    // Unlike the setters of the other two counts, this one recomputes Amount, so set those first.
    mdUAmount2 = dVal;
    CalcSumAmount();
}

void clsMtl::CalcSumAmount()
{
    if (!mstrFZUnit.isEmpty())
        mAmount = mdUXS1 * mdUAmount1 + mdUBAmount + mdUXS2 * mdUAmount2;
}

void clsMtl::CalcFJAmount()
{
    qint64 rest = 0;
    qint64 baseRest = 0;
    if (mdUXS2 != 0) {
        const qint64 f2 = wholeOf(mdUXS2);
        // A factor such as 0.4 is not 0 but rounds to 0, and the integer remainder cannot be taken
        // by it.
        if (f2 == 0)
            fail(11);
        // The largest unit is taken out first: with factors 10 and 100, 1234 leaves 34 and 12 of
        // the second unit, then 4 and 3 of the first.
        rest = vb::Mod(wholeOf(mAmount), f2);
        mdUAmount2 = (mAmount - double(rest)) / mdUXS2;
    } else {
        rest = wholeOf(mAmount);
    }
    if (mdUXS1 != 0) {
        const qint64 f1 = wholeOf(mdUXS1);
        if (f1 == 0)
            fail(11);
        baseRest = vb::Mod(rest, f1);
        mdUAmount1 = double(rest - baseRest) / mdUXS1;
    }
    mdUBAmount = double(baseRest);
}

double clsMtl::PerJS()
{
    if (MtlType == 7)
        return 0;
    // The 1 stays in the record, so later readers of JS see it too.
    if (JS == 0)
        JS = 1;
    return mAmount / JS;
}

QString clsMtl::GetWarnMsg(const QString &sCkName)
{
    // A stock equal to a limit gives no warning. With a limit of 100 and stock of 120 the text
    // reports an excess of 20.
    if (UpAmount != 0 && CurCkSumAmount > UpAmount) {
        KCFlag = 1;
        return QStringLiteral("商品[") + Code + QStringLiteral("]在仓库 [") + sCkName + QStringLiteral("]中上限是")
               + vb::NumText(UpAmount) + QStringLiteral("新库存将超过") + vb::NumText(CurCkSumAmount - UpAmount);
    }
    if (DownAmount != 0 && CurCkSumAmount < DownAmount) {
        KCFlag = -1;
        return QStringLiteral("商品[") + Code + QStringLiteral("]在仓库 [") + sCkName + QStringLiteral("]中下限是")
               + vb::NumText(DownAmount) + QStringLiteral("新库存量") + vb::NumText(CurCkSumAmount);
    }
    return {};
}

void clsMtl::SetCJPrice(double vNewValue)
{
    mCJPrice = vNewValue;
    if (vNewValue == 0)
        mOriginPrice = 0;
    // With list price 100, a deal price of 90 makes the rate 0.9. Without a list price, 80 at rate
    // 0.8 derives 100. A deal price of 0 ends in the else branch with the rate kept.
    if (mOriginPrice != 0)
        mAgio = vNewValue / mOriginPrice;
    else
        mOriginPrice = vNewValue / rateOf(mAgio);
}

void clsMtl::SetOriginPrice(double vNewValue)
{
    mOriginPrice = vNewValue;
    // Replaces any deal price set earlier, so a separately agreed one must be assigned afterwards.
    mCJPrice = vNewValue * rateOf(mAgio);
}

void clsMtl::SetAgio(double vNewValue)
{
    mAgio = vNewValue;
    // While the list price is 0 this sets the deal price to 0 as well.
    mCJPrice = mOriginPrice * rateOf(vNewValue);
}

void clsMtl::SetPrice(double dVal)
{
    // Uses the Cess held now, so set the tax rate first: 113 at 13 percent gives 100.
    if (mCJPrice == 0)
        SetCJPrice(dVal / taxFactor(Cess));
}

void clsMtl::UpdatePrice(double dVal)
{
    SetCJPrice(dVal / taxFactor(Cess));
}

void clsMtl::UpdateSumP(double dSum)
{
    const double p = Price();
    // Only the base quantity changes; the auxiliary counts keep their values until CalcFJAmount is
    // called.
    if (p != 0)
        mAmount = dSum / p;
}

clsMtl clsMtl::Clone() const
{
    clsMtl c;
    c.ID = ID;
    c.StopJS = StopJS;
    c.CheckFlag = CheckFlag;
    c.CustomerID = CustomerID;
    c.OrderNo = OrderNo;
    c.BillCode = BillCode;
    c.RelBillCode = RelBillCode;
    c.Code = Code;
    c.EditFlag = EditFlag;
    c.MoneyType = MoneyType;
    c.IsRoom = IsRoom;
    c.RateType = RateType;
    c.CodeEx = CodeEx;
    c.BarCode = BarCode;
    c.Color = Color;
    c.SizeEx = SizeEx;
    c.PinPai = PinPai;
    c.PiHao = PiHao;
    c.SNLen = SNLen;
    c.SNPre = SNPre;
    c.PosCode = PosCode;
    c.FCode = FCode;
    // The factors must be in place before the counts and the unit price, which are worked out with
    // them.
    c.SetFZUnit(FZUnit());
    c.SetUAmount1(UAmount1());
    c.SetUAmount2(UAmount2());
    c.SetUPrice1(UPrice1());
    c.name = name;
    c.GroupName = GroupName;
    c.ProductArea = ProductArea;
    c.Provide = Provide;
    c.Unit = Unit;
    c.XHType = XHType;
    c.MtlType = MtlType;
    // Has to follow SetUAmount2, which recomputed the quantity without UBAmount.
    c.SetAmount(Amount());
    c.UpAmount = UpAmount;
    c.DownAmount = DownAmount;
    c.BuyPrice = BuyPrice;
    c.SalePrice = SalePrice;
    c.CostPrice = CostPrice;
    c.SetAgio(Agio());
    c.Cess = Cess;
    c.Price1 = Price1;
    c.Price2 = Price2;
    c.DefaultCK = DefaultCK;
    c.SetOriginPrice(OriginPrice());
    // Comes last of the prices because SetAgio and SetOriginPrice both overwrite the deal price.
    c.SetCJPrice(CJPrice());
    c.UseDate = UseDate;
    c.BillMan = BillMan;
    c.EmpMan = EmpMan;
    c.AgioFlag = AgioFlag;
    c.TDFlag = TDFlag;
    c.Remark = Remark;
    c.CusText1 = CusText1;
    c.CusText2 = CusText2;
    c.CusText3 = CusText3;
    c.CusText4 = CusText4;
    c.CusText5 = CusText5;
    c.CusVal1 = CusVal1;
    c.CusVal2 = CusVal2;
    c.CusVal3 = CusVal3;
    c.HourJF = HourJF;
    c.ColorID = ColorID;
    c.SizeGroupID = SizeGroupID;
    c.ColorGroupID = ColorGroupID;
    c.SizeAmounts = SizeAmounts;
    c.JS = JS;
    c.Memos = Memos;
    c.XFDate = XFDate;
    c.XQDate = XQDate;
    c.SJJHDate = SJJHDate;
    return c;
}

QString clsMtl::GetCellText() const
{
    // Shows SalePrice, which the price setters do not touch.
    return Code + QStringLiteral("\r\n") + name + QStringLiteral("\r\n") + QStringLiteral("价格:")
           + vb::NumText(SalePrice);
}
