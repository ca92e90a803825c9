/*
 * Moves a bill header between a clsOrder and the current row of a Recordset, driven by a static
 * table that gives each known column name one rule for reading and one for writing. Serial
 * resolves the row's columns against that table once, then passes each listed column to loadColumn
 * or saveColumn and offers the rest to the extension objects. All writes to listed columns end in
 * writeColumn, which checks the column's type first. The order type and the discount go through
 * clsOrder's own methods because setting them also changes flags or totals. Clone copies a chosen
 * set of fields into a fresh record.
 */
#include "bills/model/cls_order.h"

#include "bills/model/field_columns.h"
#include "bills/model/order_values.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <QHash>

#include <exception>

namespace {

// How a header column is read into the record and written from it.
enum class Load { None, Text, LenientWhole, StrictWhole, StrictNumber, LenientNumber, OrderType, YHMoney };
// Load and Save are chosen separately, so a column can go one way only: "version" is read and
// never written, "objid" is written and never read.
enum class Save { None, Text, Whole, Number, BillDate, DateIfSet, YHMoney, OrderType };

// One exchange rule. The load and save kinds must agree with the member pointer that is set:
// loadColumn and saveColumn follow the pointer without a null check, so a Whole kind needs whole,
// a Number kind needs number, and Text or DateIfSet needs text.
struct Column
{
    Load load = Load::None;
    Save save = Save::None;
    QString clsOrder::*text = nullptr;
    int clsOrder::*whole = nullptr;
    double clsOrder::*number = nullptr;
};

Column textCol(QString clsOrder::*m, Load load = Load::Text, Save save = Save::Text)
{
    Column c;
    c.load = load;
    c.save = save;
    c.text = m;
    return c;
}

Column wholeCol(int clsOrder::*m, Load load = Load::LenientWhole, Save save = Save::Whole)
{
    Column c;
    c.load = load;
    c.save = save;
    c.whole = m;
    return c;
}

Column numberCol(double clsOrder::*m, Load load = Load::LenientNumber, Save save = Save::Number)
{
    Column c;
    c.load = load;
    c.save = save;
    c.number = m;
    return c;
}

// Leaves all three member pointers null, so it suits only kinds that go through clsOrder's
// methods, such as OrderType and YHMoney.
Column special(Load load, Save save)
{
    Column c;
    c.load = load;
    c.save = save;
    return c;
}

// Lower-cased column name -> exchange rule. Columns not listed belong to the extensions.
const QHash<QString, Column> &columns()
{
    // Built on the first call and never changed afterwards, so pointers to its entries stay valid
    // for the life of the program.
    static const QHash<QString, Column> map = [] {
        QHash<QString, Column> m;
        using O = clsOrder;
        m.insert(QStringLiteral("id"), wholeCol(&O::ID, Load::StrictWhole, Save::None));
        m.insert(QStringLiteral("objid"), wholeCol(&O::ObjID, Load::None, Save::Whole));
        // Plain text columns, read and written unchanged. A new one needs only its lower-case name
        // and member here; a date needs its own insert below, because Save::Text would write an
        // empty value over a stored date.
        const std::pair<const char *, QString O::*> texts[] = {
            {"code", &O::Code}, {"oldcode", &O::OldCode}, {"htcode", &O::HTCode}, {"projname", &O::ProjName},
            {"relbillcode", &O::RelBillCode}, {"checkcode", &O::CheckCode}, {"moneytype", &O::MoneyType},
            {"indepartment", &O::InDepartMent}, {"outdepartment", &O::OutDepartMent},
            {"inaccount", &O::InAccount}, {"outaccount", &O::OutAccount}, {"inck", &O::InCK},
            {"outck", &O::OutCK}, {"branch", &O::Branch}, {"customercode", &O::CustomerCode},
            {"vender", &O::Vender}, {"customer", &O::Customer}, {"linkman", &O::LinkMan},
            {"linkcall", &O::LinkCall}, {"corpaddress", &O::CorpAddress}, {"corpfax", &O::CorpFax},
            {"headship", &O::HeadShip}, {"empcode", &O::EmpCode}, {"empman", &O::EmpMan},
            {"bgman", &O::BGMan}, {"ysman", &O::YSMan}, {"billman", &O::BillMan}, {"authman", &O::AuthMan},
            {"ddstate", &O::DDState}, {"remark", &O::Remark}, {"invoicetype", &O::InvoiceType},
            {"changetype", &O::ChangeType}, {"shtype", &O::SHType}, {"jhaddress", &O::JHAddress},
            {"skmode", &O::SKMode}, {"fkmode", &O::FKMode}, {"sktypet", &O::SKTypeT},
            {"fktypet", &O::FKTypeT}, {"tktypet", &O::TKTypeT}, {"agiotype", &O::AgioType},
            {"srtype", &O::SRType}, {"zctype", &O::ZCType}, {"custom1", &O::Custom1},
            {"custom2", &O::Custom2}, {"custom3", &O::Custom3}, {"custom4", &O::Custom4},
            {"custom5", &O::Custom5}, {"custom6", &O::Custom6}, {"custom7", &O::Custom7},
            {"custom8", &O::Custom8}, {"custom9", &O::Custom9}, {"custom10", &O::Custom10},
            {"ordercaption", &O::OrderCaption}, {"authstatus", &O::AuthStatus},
        };
        for (const auto &[name, member] : texts)
            m.insert(QString::fromLatin1(name), textCol(member));
        // An old misspelt remark column is still read, never written.
        m.insert(QStringLiteral("reamrk"), textCol(&O::Remark, Load::Text, Save::None));
        m.insert(QStringLiteral("jstypeex"), textCol(&O::JSTypeEx, Load::None, Save::Text));
        m.insert(QStringLiteral("memgrade"), textCol(&O::MemGrade, Load::Text, Save::Text));
        // The one date that is filled in when empty, so it has its own save kind; the three after
        // it are left out of the write instead.
        m.insert(QStringLiteral("billdate"), textCol(&O::BillDate, Load::Text, Save::BillDate));
        m.insert(QStringLiteral("dhdate"), textCol(&O::DHDate, Load::Text, Save::DateIfSet));
        m.insert(QStringLiteral("authdate"), textCol(&O::AuthDate, Load::Text, Save::DateIfSet));
        m.insert(QStringLiteral("jhdate"), textCol(&O::JHDate, Load::Text, Save::DateIfSet));

        const std::pair<const char *, int O::*> lenientWholes[] = {
            {"checkflag", &O::CheckFlag}, {"flage", &O::FlagE}, {"flagf", &O::FlagF}, {"flagy", &O::FlagY},
            {"inouttype", &O::InOutType}, {"tktype", &O::TKType}, {"jstype", &O::JSType},
            {"sfktimelimit", &O::SFKTimeLimit}, {"zzcxtype", &O::ZZCXType},
        };
        for (const auto &[name, member] : lenientWholes)
            m.insert(QString::fromLatin1(name), wholeCol(member));
        const std::pair<const char *, int O::*> strictWholes[] = {
            {"jhqx", &O::JHQX}, {"sktype", &O::SKType}, {"fktype", &O::FKType}, {"flowid", &O::FlowID},
        };
        for (const auto &[name, member] : strictWholes)
            m.insert(QString::fromLatin1(name), wholeCol(member, Load::StrictWhole));
        m.insert(QStringLiteral("ordertype"), special(Load::OrderType, Save::OrderType));
        // Read only: a save raises it by itself, in the statement that checks it.
        m.insert(QStringLiteral("version"), wholeCol(&O::Version, Load::LenientWhole, Save::None));

        m.insert(QStringLiteral("agio"), numberCol(&O::Agio, Load::StrictNumber));
        // A second source for Agio. If a row has both "agio" and "yhagio", they are read in column
        // order into the same member; only "agio" is written back.
        m.insert(QStringLiteral("yhagio"), numberCol(&O::Agio, Load::StrictNumber, Save::None));
        m.insert(QStringLiteral("cess"), numberCol(&O::Cess, Load::StrictNumber));
        const std::pair<const char *, double O::*> amounts[] = {
            {"totalprice", &O::TotalPrice}, {"totalsumhk", &O::TotalSumHK}, {"yusfk", &O::YUSFK},
            {"totaljf", &O::TotalJF}, {"realsfmoney", &O::RealSFMoney}, {"ysfmoney", &O::YSFMoney},
            {"ytmoney", &O::YTMoney},
        };
        for (const auto &[name, member] : amounts)
            m.insert(QString::fromLatin1(name), numberCol(member));
        m.insert(QStringLiteral("yhmoney"), special(Load::YHMoney, Save::YHMoney));
        return m;
    }();
    return map;
}

// Puts a value into the column unless the column's type refuses it; a refused value leaves the
// column as it was instead of failing the caller's update of the whole row.
void writeColumn(Recordset &rs, int index, const QVariant &given)
{
    const int type = rs.FieldType(index);
    // A text into a text column and a number into a number column go in as they are: the
    // conversions below would hand them on unchanged, for most of a header's columns on every save.
    const int kind = given.typeId();
    // Only QString, int and double qualify here. A date text bound for a date column, or a text
    // such as "12" bound for a numeric column, takes the conversion below.
    if ((kind == QMetaType::QString && AdoType::IsText(type))
        || ((kind == QMetaType::Int || kind == QMetaType::Double) && AdoType::IsNumeric(type))) {
        rs.SetColumnValue(index, QVariant(given));
        return;
    }
    // A date typed as "2024-3-5" or "2024/3/5 10:00" is a date all the same.
    bool ok = false;
    QVariant stored = SqlTypes::ForColumn(type, OrderValues::ColumnValue(type, given), &ok);
    // When ok stays false nothing is set and nothing is reported, so a caller cannot tell from
    // here that the column was skipped.
    if (ok)
        rs.SetColumnValue(index, std::move(stored));
}

void loadColumn(clsOrder &o, const Column &c, const QString &text)
{
    switch (c.load) {
    case Load::None:
        break;
    case Load::Text:
        o.*c.text = text;
        break;
    case Load::LenientWhole:
        // The parser gets the member by reference and its result is ignored, so the parser alone
        // decides what unreadable text leaves in the field. LenientNumber differs: it returns a
        // value, which is always assigned.
        OrderValues::LenientWhole(text, o.*c.whole);
        break;
    case Load::StrictWhole:
        OrderValues::StrictWhole(text, o.*c.whole);
        break;
    case Load::StrictNumber:
        OrderValues::StrictNumber(text, o.*c.number);
        break;
    case Load::LenientNumber:
        o.*c.number = OrderValues::LenientNumber(text);
        break;
    case Load::OrderType: {
        int t = 0;
        // Goes through SetOrderType so that the extension flags follow the type; if the text
        // cannot be read, both type and flags stay as they were.
        if (OrderValues::LenientWhole(text, t))
            o.SetOrderType(t);
        break;
    }
    case Load::YHMoney:
        o.SetYHMoney(OrderValues::LenientNumber(text));
        break;
    }
}

void saveColumn(clsOrder &o, const Column &c, Recordset &rs, int index)
{
    switch (c.save) {
    case Save::None:
        break;
    case Save::Text:
        // A null text would be bound as Null; an empty field is stored as empty text.
        writeColumn(rs, index, (o.*c.text).isNull() ? QStringLiteral("") : o.*c.text);
        break;
    case Save::Whole:
        writeColumn(rs, index, o.*c.whole);
        break;
    case Save::Number:
        writeColumn(rs, index, o.*c.number);
        break;
    case Save::BillDate:
        // The current time is stored in the record as well as the row, so both hold the same date
        // after the save.
        if (o.BillDate.isEmpty())
            o.BillDate = vb::DateTimeText(vb::Clock::Now());
        writeColumn(rs, index, o.BillDate);
        break;
    case Save::DateIfSet:
        // An empty date never overwrites a stored one.
        if (!(o.*c.text).isEmpty())
            writeColumn(rs, index, o.*c.text);
        break;
    case Save::YHMoney:
        writeColumn(rs, index, o.YHMoney());
        break;
    case Save::OrderType:
        writeColumn(rs, index, o.OrderType());
        break;
    }
}

} // namespace

double clsOrder::YHMoney()
{
    // Reading has a side effect, which is why the method is not const. With TotalSumHK 100 and
    // TotalPrice 87.5 it gives 12.5; with TotalSumHK 0 it first becomes 87.5 and the result is 0.
    // The sign is dropped, so a price above TotalSumHK also gives a positive amount.
    if (TotalSumHK == 0)
        TotalSumHK = TotalPrice;
    return vb::Round(qAbs(TotalSumHK - TotalPrice), 2);
}

void clsOrder::SetYHMoney(double dYHMoeny)
{
    mYHMoney = dYHMoeny;
    // With no TotalSumHK yet, TotalPrice is taken as already reduced: price 90 and discount 10
    // give TotalSumHK 100 and leave the price at 90. With TotalSumHK already 100, a discount of 15
    // makes the price 85.
    if (TotalSumHK == 0)
        TotalSumHK = TotalPrice + mYHMoney;
    TotalPrice = TotalSumHK - mYHMoney;
}

double clsOrder::GetZLMoney() const
{
    // Negative when SSMoney is the larger: 100 against 86.5 gives 13.5, 80 against 86.5 gives
    // -6.5. Neither field is in columns(), so Serial does not fill them.
    return vb::Round(BKZFMoney - SSMoney, 2);
}

double clsOrder::WSFMoney() const
{
    // For example 100 - 30 - 10 - 20 leaves 40. The result is not rounded, unlike the other two
    // amounts, and goes negative when the deductions exceed the price.
    return TotalPrice - YSFMoney - YTMoney - YUSFK;
}

void clsOrder::SetOrderType(int t)
{
    mOrderType = t;
    // Both ends of the range count. Only the flag is raised; the extension object itself has to be
    // supplied separately.
    if (t >= 4701 && t <= 4704)
        HasSCD = true;
    if (t == 5101)
        HasCW = true;
}

void clsOrder::Serial(bool bLoad, Recordset &rs)
{
    // Holds one entry per field of rs, in the same order, with null for a name that columns() does
    // not list.
    const QVector<const Column *> fields = OrderValues::FieldColumns(rs, columns());
    for (int i = 0; i < rs.FieldCount(); ++i) {
        // A column that cannot be exchanged is skipped; the others still are.
        try {
            const Column *column = fields[i];
            if (!column) {
                // Flag and pointer are both tested, since SetOrderType can raise the flag while
                // the pointer is still null. If both extensions are active, each is offered the
                // column.
                if (HasSCD && mcSCD)
                    mcSCD->SerialRsField(i, rs, bLoad);
                if (HasCW && mCW)
                    mCW->SerialRsField(i, rs, bLoad);
                continue;
            }
            // The try block surrounds a single column, so after an exception the columns already
            // handled keep their new values and the loop goes on with the next.
            if (bLoad)
                loadColumn(*this, *column, OrderValues::ValueText(rs.Field(i)));
            else
                saveColumn(*this, *column, rs, i);
        } catch (const std::exception &) {
        }
    }
}

clsOrder clsOrder::Clone() const
{
    // Starts from defaults and copies field by field, so a field added to the class stays at its
    // default in copies until it is listed here. Version, CheckFlag, YSFMoney and YTMoney are
    // among those left at 0.
    clsOrder c;
    c.ID = ID;
    c.ObjID = ObjID;
    c.Code = Code;
    c.HTCode = HTCode;
    c.ProjName = ProjName;
    c.InDepartMent = InDepartMent;
    c.OutDepartMent = OutDepartMent;
    c.CustomerCode = CustomerCode;
    c.Vender = Vender;
    c.Customer = Customer;
    c.LinkMan = LinkMan;
    c.LinkCall = LinkCall;
    c.DHDate = DHDate;
    c.JHDate = JHDate;
    c.JHAddress = JHAddress;
    c.BillMan = BillMan;
    c.BillDate = BillDate;
    c.AuthMan = AuthMan;
    c.AuthDate = AuthDate;
    // TotalSumHK is not carried over. A bill with TotalSumHK 100 and TotalPrice 90 gives a copy
    // priced at 90 whose YHMoney() is 0.
    c.TotalPrice = TotalPrice;
    c.YUSFK = YUSFK;
    c.RealSFMoney = RealSFMoney;
    c.EmpCode = EmpCode;
    c.EmpMan = EmpMan;
    c.OldCode = OldCode;
    c.CheckCode = CheckCode;
    c.MoneyType = MoneyType;
    c.BGMan = BGMan;
    c.YSMan = YSMan;
    c.FlagF = FlagF;
    c.Remark = Remark;
    c.OrderCaption = OrderCaption;
    c.SHType = SHType;
    c.JHQX = JHQX;
    c.InCK = InCK;
    c.OutCK = OutCK;
    c.SRType = SRType;
    c.ZCType = ZCType;
    c.InAccount = InAccount;
    c.OutAccount = OutAccount;
    c.FKMode = FKMode;
    c.SKMode = SKMode;
    c.FKType = FKType;
    c.SKType = SKType;
    c.TKType = TKType;
    c.JSType = JSType;
    c.JSTypeEx = JSTypeEx;
    c.SFKTimeLimit = SFKTimeLimit;
    c.AgioType = AgioType;
    c.Agio = Agio;
    c.Cess = Cess;
    c.ChangeType = ChangeType;
    c.InOutType = InOutType;
    c.InvoiceType = InvoiceType;
    c.ZZCXType = ZZCXType;
    c.TotalJF = TotalJF;
    c.MemGrade = MemGrade;
    c.HasRelOrder = HasRelOrder;
    c.Custom1 = Custom1;
    c.Custom2 = Custom2;
    c.Custom3 = Custom3;
    c.Custom4 = Custom4;
    c.Custom5 = Custom5;
    c.FKTypeT = FKTypeT;
    c.SKTypeT = SKTypeT;
    c.TKTypeT = TKTypeT;
    // Sets the flags that belong to the type, but mcSCD and mCW stay null in the copy, so it
    // shares no extension object with the source.
    c.SetOrderType(mOrderType);
    return c;
}
