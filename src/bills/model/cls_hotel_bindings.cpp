// The seat record to and from table rows, header fields and grid rows, each by a table of the
// names it knows (compared in lower case) and how each direction converts the value.

#include "bills/model/cls_hotel.h"

#include "bills/model/hotel_form_fields.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <QHash>

#include <utility>
#include <variant>
#include <vector>

namespace {

using Member = std::variant<QString clsHotel::*, int clsHotel::*, double clsHotel::*>;

// How a value goes out of the record (to a row, field or cell).
enum class Out {
    No,          // never written
    Plain,       // the member as text, digits or general number text
    // This way, RemainNow, YdlkNow and NotEmpty take effect only in Serial; outText would give the
    // plain member for them, so they belong in kRow.
    BeginNow,    // an empty BeginDate first becomes now
    RemainNow,   // an empty RemainTimes first becomes now plus one day
    YdlkNow,     // an empty YDLKDate first becomes now plus YZDays days
    NotEmpty,    // only a filled text
    // UnlessEmpty, Money2, Factor, ListDefault and Hours are not known to the saving half of
    // Serial, which would write the plain member, so kRow must not rely on them.
    UnlessEmpty, // an empty member leaves what the target shows
    Money2,      // rounded to 2 decimals
    Discount,    // the computed YHMoney
    Due,         // the computed SSMoney
    Factor,      // Agio, 1 for 0
    ListDefault, // the text, then a drop-down left empty selects its first entry
    Hours,       // "remaintimes" by the field's data type code
};
// How a value comes into the record.
enum class In {
    No,
    Lenient,  // text as it stands; numbers read from the start of the text, whole ones rounded
    Strict,   // the whole text must be a number
    // Needs an int member. SerialControls is the one place that acts on it; in the other two
    // bindings it would count as lenient.
    Days,     // lenient whole, and YDLKDate becomes now plus that many days
    Hours,    // "remaintimes" by the field's data type code
};

// Links one name to a member and to its conversion each way. The two ways are independent, so a
// value may be shown but not taken back, as ssmoney is in all three tables.
struct Binding {
    // Must be written in lower case, because find lowers the name it is asked for; a key with a
    // capital would never match.
    const char *key;
    // For Discount and Due the value is computed, and the member serves only when a failed save
    // builds its message.
    Member member;
    Out out;
    In in;
};

using H = clsHotel;

// Table rows: every column the record knows.
const Binding kRow[] = {
    {"id", &H::ID, Out::Plain, In::Lenient},
    {"parentid", &H::ParentID, Out::Plain, In::Lenient},
    {"ordertype", &H::OrderType, Out::Plain, In::Lenient},
    {"objid", &H::ObjID, Out::Plain, In::Lenient},
    {"parentcode", &H::ParentCode, Out::Plain, In::Lenient},
    {"gatekeycode", &H::GateKeyCode, Out::No, In::Lenient},
    {"billcode", &H::BillCode, Out::Plain, In::Lenient},
    {"code", &H::Code, Out::Plain, In::Lenient},
    {"name", &H::name, Out::Plain, In::Lenient},
    {"cess", &H::Cess, Out::Plain, In::Lenient},
    {"ratetype", &H::RateType, Out::Plain, In::Lenient},
    {"address", &H::Address, Out::Plain, In::Lenient},
    {"groupname", &H::GroupName, Out::Plain, In::Lenient},
    {"state", &H::State, Out::Plain, In::Lenient},
    {"begindate", &H::BeginDate, Out::BeginNow, In::Lenient},
    {"enddate", &H::EndDate, Out::NotEmpty, In::Lenient},
    {"remaintimes", &H::RemainTimes, Out::RemainNow, In::Lenient},
    {"empman", &H::EmpMan, Out::Plain, In::Lenient},
    {"ydlkdate", &H::YDLKDate, Out::YdlkNow, In::Lenient},
    {"yzdays", &H::YZDays, Out::Plain, In::Lenient},
    {"xzdays", &H::XZDays, Out::Plain, In::No},
    {"billdate", &H::BillDate, Out::NotEmpty, In::Lenient},
    {"remark", &H::Remark, Out::Plain, In::Lenient},
    {"flagf", &H::FlagF, Out::Plain, In::Lenient},
    {"priceday", &H::PriceDay, Out::Plain, In::Lenient},
    {"pricehalf", &H::PriceHalf, Out::Plain, In::Lenient},
    {"pricehour", &H::PriceHour, Out::Plain, In::Lenient},
    {"originprice", &H::OriginPrice, Out::Plain, In::Lenient},
    {"price", &H::Price, Out::Plain, In::Lenient},
    {"totalprice", &H::TotalPrice, Out::Plain, In::Lenient},
    {"hourjf", &H::HourJF, Out::Plain, In::Lenient},
    {"amountbed", &H::AmountBed, Out::Plain, In::Lenient},
    {"canhourjf", &H::CanHourJF, Out::Plain, In::Lenient},
    {"invoiceflag", &H::InvoiceFlag, Out::Plain, In::Lenient},
    {"customercode", &H::CustomerCode, Out::Plain, In::Lenient},
    {"customer", &H::Customer, Out::Plain, In::Lenient},
    {"corpname", &H::CorpName, Out::Plain, In::Lenient},
    {"tel", &H::Tel, Out::Plain, In::Lenient},
    {"sex", &H::Sex, Out::Plain, In::Lenient},
    {"cussource", &H::CusSource, Out::Plain, In::Lenient},
    {"cusgrade", &H::CusGrade, Out::Plain, In::Lenient},
    {"custype", &H::CusType, Out::Plain, In::Lenient},
    {"cusarea", &H::CusArea, Out::Plain, In::Lenient},
    {"cusaddress", &H::CusAddress, Out::Plain, In::Lenient},
    {"ishotel", &H::IsHotel, Out::Plain, In::Lenient},
    {"cuscount", &H::CusCount, Out::Plain, In::Lenient},
    {"ordercaption", &H::OrderCaption, Out::Plain, In::Lenient},
    {"skmoney", &H::SKMoney, Out::No, In::Lenient},
    {"idclass", &H::IDClass, Out::Plain, In::Lenient},
    {"idnumber", &H::IDNumber, Out::Plain, In::Lenient},
    {"yjmoney", &H::YJMoney, Out::Plain, In::Lenient},
    {"skmode", &H::SKMode, Out::Plain, In::Lenient},
    {"fkmode", &H::FKMode, Out::Plain, In::Lenient},
    {"yhmoney", &H::mYHMoney, Out::Discount, In::No},
    {"bkzfmoney", &H::BKZFMoney, Out::No, In::Lenient},
    {"ssmoney", &H::mSSMoney, Out::Due, In::No},
    {"djqmoney", &H::DJQMoney, Out::Plain, In::Lenient},
    {"agio", &H::Agio, Out::Plain, In::Lenient},
    {"priceyj", &H::PriceYJ, Out::Plain, In::Lenient},
    {"qdmoney", &H::QDMoney, Out::Plain, In::Lenient},
    {"jsstate", &H::JSState, Out::Plain, In::Lenient},
    {"rzstate", &H::RZState, Out::Plain, In::Lenient},
    {"totalsumhk", &H::TotalSumHK, Out::Plain, In::Lenient},
    {"billman", &H::BillMan, Out::Plain, In::Lenient},
    {"minconsume", &H::MinConsume, Out::Plain, In::Lenient},
    {"maxmans", &H::MaxMans, Out::Plain, In::Lenient},
    {"inck", &H::InCK, Out::Plain, In::Lenient},
    {"outck", &H::OutCK, Out::Plain, In::Lenient},
    {"inaccount", &H::InAccount, Out::Plain, In::Lenient},
    {"outaccount", &H::OutAccount, Out::Plain, In::Lenient},
    {"autocancel", &H::AutoCancel, Out::Plain, In::Lenient},
    {"outdepartment", &H::OutDepartMent, Out::Plain, In::Lenient},
    {"indepartment", &H::InDepartMent, Out::Plain, In::Lenient},
    {"roomtel", &H::RoomTel, Out::Plain, In::Lenient},
    {"custom1", &H::Custom1, Out::Plain, In::Lenient},
    {"custom2", &H::Custom2, Out::Plain, In::Lenient},
    {"custom3", &H::Custom3, Out::Plain, In::Lenient},
    {"custom4", &H::Custom4, Out::Plain, In::Lenient},
    {"custom5", &H::Custom5, Out::Plain, In::Lenient},
};

// The bill window's header fields.
const Binding kField[] = {
    {"id", &H::ID, Out::No, In::Strict},
    {"parentcode", &H::ParentCode, Out::No, In::Lenient},
    {"billcode", &H::BillCode, Out::Plain, In::No},
    {"code", &H::Code, Out::Plain, In::Lenient},
    {"name", &H::name, Out::Plain, In::Lenient},
    {"groupname", &H::GroupName, Out::Plain, In::Lenient},
    {"state", &H::State, Out::Plain, In::No},
    {"begindate", &H::BeginDate, Out::Plain, In::Lenient},
    {"enddate", &H::EndDate, Out::Plain, In::Lenient},
    {"remaintimes", &H::RemainTimes, Out::Hours, In::Hours},
    {"ydlkdate", &H::YDLKDate, Out::Plain, In::Lenient},
    {"yzdays", &H::YZDays, Out::Plain, In::Days},
    {"xzdays", &H::XZDays, Out::No, In::Days},
    {"billdate", &H::BillDate, Out::Plain, In::No},
    {"billman", &H::BillMan, Out::Plain, In::No},
    {"empman", &H::EmpMan, Out::Plain, In::Lenient},
    {"remark", &H::Remark, Out::Plain, In::Lenient},
    {"priceday", &H::PriceDay, Out::Plain, In::No},
    {"pricehalf", &H::PriceHalf, Out::Plain, In::No},
    {"pricehour", &H::PriceHour, Out::Plain, In::No},
    {"price", &H::Price, Out::Plain, In::Lenient},
    {"agio", &H::Agio, Out::Plain, In::Lenient},
    {"canhourjf", &H::CanHourJF, Out::Plain, In::Lenient},
    {"hourjf", &H::HourJF, Out::Plain, In::Lenient},
    {"amountbed", &H::AmountBed, Out::Plain, In::No},
    {"customercode", &H::CustomerCode, Out::Plain, In::Lenient},
    {"customer", &H::Customer, Out::Plain, In::Lenient},
    {"corpname", &H::CorpName, Out::Plain, In::Lenient},
    {"tel", &H::Tel, Out::Plain, In::Lenient},
    {"address", &H::Address, Out::Plain, In::Lenient},
    {"sex", &H::Sex, Out::ListDefault, In::Lenient},
    {"cusgrade", &H::CusGrade, Out::ListDefault, In::Lenient},
    {"custype", &H::CusType, Out::ListDefault, In::Lenient},
    {"cusaddress", &H::CusAddress, Out::Plain, In::Lenient},
    {"cuscount", &H::CusCount, Out::Plain, In::Lenient},
    {"cussource", &H::CusSource, Out::ListDefault, In::Lenient},
    {"cusarea", &H::CusArea, Out::ListDefault, In::Lenient},
    {"idclass", &H::IDClass, Out::ListDefault, In::Lenient},
    {"idnumber", &H::IDNumber, Out::Plain, In::Lenient},
    {"skmoney", &H::SKMoney, Out::Plain, In::Strict},
    {"yjmoney", &H::YJMoney, Out::Plain, In::Lenient},
    {"totalprice", &H::TotalPrice, Out::Plain, In::Lenient},
    {"zlmoney", &H::ZLMoney, Out::Plain, In::No},
    {"yhmoney", &H::mYHMoney, Out::Discount, In::No},
    {"djqmoney", &H::DJQMoney, Out::Plain, In::Strict},
    {"bkzfmoney", &H::BKZFMoney, Out::Plain, In::Lenient},
    {"ssmoney", &H::mSSMoney, Out::Due, In::No},
    {"qdmoney", &H::QDMoney, Out::Plain, In::Strict},
    {"skmode", &H::SKMode, Out::UnlessEmpty, In::Lenient},
    {"fkmode", &H::FKMode, Out::Plain, In::Lenient},
    {"totalsumhk", &H::TotalSumHK, Out::Money2, In::Strict},
    {"minconsume", &H::MinConsume, Out::Plain, In::Strict},
    {"maxmans", &H::MaxMans, Out::Plain, In::Strict},
    {"inck", &H::InCK, Out::Plain, In::Lenient},
    {"outck", &H::OutCK, Out::Plain, In::Lenient},
    {"inaccount", &H::InAccount, Out::Plain, In::Lenient},
    {"outaccount", &H::OutAccount, Out::Plain, In::Lenient},
    {"autocancel", &H::AutoCancel, Out::Plain, In::Strict},
    {"indepartment", &H::InDepartMent, Out::Plain, In::Lenient},
    {"outdepartment", &H::OutDepartMent, Out::Plain, In::Lenient},
    {"custom1", &H::Custom1, Out::Plain, In::Lenient},
    {"custom2", &H::Custom2, Out::Plain, In::Lenient},
    {"custom3", &H::Custom3, Out::Plain, In::Lenient},
    {"custom4", &H::Custom4, Out::Plain, In::Lenient},
    {"custom5", &H::Custom5, Out::Plain, In::Lenient},
};

// The rows of seat grids.
const Binding kCell[] = {
    {"id", &H::ID, Out::No, In::Lenient},
    {"parentid", &H::ParentID, Out::No, In::Lenient},
    {"ordertype", &H::OrderType, Out::No, In::Lenient},
    {"objid", &H::ObjID, Out::No, In::Lenient},
    {"parentcode", &H::ParentCode, Out::No, In::Lenient},
    {"billcode", &H::BillCode, Out::Plain, In::Lenient},
    {"code", &H::Code, Out::Plain, In::Lenient},
    {"name", &H::name, Out::Plain, In::Lenient},
    {"groupname", &H::GroupName, Out::Plain, In::Lenient},
    {"ratetype", &H::RateType, Out::Plain, In::Strict},
    {"state", &H::State, Out::Plain, In::Lenient},
    {"begindate", &H::BeginDate, Out::Plain, In::Lenient},
    {"enddate", &H::EndDate, Out::Plain, In::Lenient},
    {"ydlkdate", &H::YDLKDate, Out::Plain, In::Lenient},
    {"yzdays", &H::YZDays, Out::Plain, In::Lenient},
    {"billdate", &H::BillDate, Out::Plain, In::Lenient},
    {"billman", &H::BillMan, Out::Plain, In::Lenient},
    {"remark", &H::Remark, Out::Plain, In::Lenient},
    {"flagf", &H::FlagF, Out::No, In::Lenient},
    {"priceday", &H::PriceDay, Out::Plain, In::Lenient},
    {"pricehalf", &H::PriceHalf, Out::Plain, In::Lenient},
    {"pricehour", &H::PriceHour, Out::Plain, In::Lenient},
    {"originprice", &H::OriginPrice, Out::Plain, In::Lenient},
    {"price", &H::Price, Out::Plain, In::Lenient},
    {"agio", &H::Agio, Out::Factor, In::No},
    {"canhourjf", &H::CanHourJF, Out::Plain, In::Lenient},
    {"hourjf", &H::HourJF, Out::Plain, In::Lenient},
    {"amountbed", &H::AmountBed, Out::Plain, In::Strict},
    {"invoiceflag", &H::InvoiceFlag, Out::No, In::Lenient},
    {"customercode", &H::CustomerCode, Out::Plain, In::Lenient},
    {"customer", &H::Customer, Out::Plain, In::Lenient},
    {"corpname", &H::CorpName, Out::Plain, In::Lenient},
    {"tel", &H::Tel, Out::Plain, In::Lenient},
    {"address", &H::Address, Out::Plain, In::Lenient},
    {"sex", &H::Sex, Out::Plain, In::Lenient},
    {"cusgrade", &H::CusGrade, Out::Plain, In::Lenient},
    {"cussource", &H::CusSource, Out::Plain, In::Lenient},
    {"cusaddress", &H::CusAddress, Out::Plain, In::No},
    {"cuscount", &H::CusCount, Out::Plain, In::No},
    {"ordercaption", &H::OrderCaption, Out::No, In::Lenient},
    {"skmoney", &H::SKMoney, Out::Plain, In::Lenient},
    {"idclass", &H::IDClass, Out::Plain, In::Lenient},
    {"idnumber", &H::IDNumber, Out::Plain, In::Lenient},
    {"yjmoney", &H::YJMoney, Out::Plain, In::Lenient},
    {"totalprice", &H::TotalPrice, Out::Plain, In::Lenient},
    {"zlmoney", &H::ZLMoney, Out::Plain, In::No},
    {"yhmoney", &H::mYHMoney, Out::Discount, In::No},
    {"bkzfmoney", &H::BKZFMoney, Out::Plain, In::Lenient},
    {"ssmoney", &H::mSSMoney, Out::Due, In::No},
    {"djqmoney", &H::DJQMoney, Out::Plain, In::Lenient},
    {"qdmoney", &H::QDMoney, Out::Plain, In::Lenient},
    {"jsstate", &H::JSState, Out::Plain, In::Lenient},
    {"rzstate", &H::RZState, Out::No, In::Lenient},
    {"skmode", &H::SKMode, Out::UnlessEmpty, In::Lenient},
    {"fkmode", &H::FKMode, Out::Plain, In::Lenient},
    {"totalsumhk", &H::TotalSumHK, Out::Money2, In::Lenient},
    {"minconsume", &H::MinConsume, Out::Plain, In::Lenient},
    {"maxmans", &H::MaxMans, Out::Plain, In::Lenient},
};

// The binding of `name` in `Table`, the first of a key that occurs twice. Each table is indexed
// by its keys once, on first use: a row of a hundred columns looks each one up.
template <const auto &Table>
const Binding *find(const QString &name)
{
    // Built once per table, as each Table argument makes its own function with its own static. The
    // pointers stay valid because the tables live as long as the program. The contains test keeps
    // the first of two equal keys, where insert alone would keep the last.
    static const QHash<QString, const Binding *> index = [] {
        QHash<QString, const Binding *> keys;
        for (const Binding &b : Table)
            if (!keys.contains(QLatin1String(b.key)))
                keys.insert(QString::fromLatin1(b.key), &b);
        return keys;
    }();
    // A name such as BeginDate is looked up as begindate. An unknown one gives a null pointer,
    // which callers must test.
    return index.value(name.toLower());
}

// Per column of `rs`, in order, its row binding and the column its value is read from (the first
// of its name), found once for a layout of sets (the last one this thread read): a board or a
// list reads many rows of the same columns.
const std::vector<std::pair<const Binding *, int>> &rowBindings(const Recordset &rs)
{
    // One cache per thread needs no lock. The starting 0 stands for no layout read yet, so it
    // relies on LayoutId not giving 0 for a set that has columns.
    thread_local quint64 layout = 0;
    thread_local std::vector<std::pair<const Binding *, int>> bindings;
    if (layout != rs.LayoutId()) {
        bindings.clear();
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString name = rs.FieldName(i);
            // Unknown columns get a null binding, which Serial skips. With FieldIndex instead of
            // i, a second column of the same name reads the first one's value, so the later one
            // cannot override it in the record.
            bindings.emplace_back(find<kRow>(name), rs.FieldIndex(name));
        }
        layout = rs.LayoutId();
    }
    // The reference is to the thread's own list, which is refilled when this thread asks for
    // another layout, so it is for immediate use and not for keeping.
    return bindings;
}

// The member as the target shows it: the text, its digits, or general number text.
QString shown(const clsHotel &h, const Member &m)
{
    if (const auto *s = std::get_if<QString clsHotel::*>(&m))
        return h.**s;
    if (const auto *i = std::get_if<int clsHotel::*>(&m))
        return QString::number(h.**i);
    return vb::NumText(h.*std::get<double clsHotel::*>(m));
}

// Takes `text` into the member: leniently (numbers from the start of the text, 0 without one) or
// strictly (the whole text a number). False when a strict text is no number.
bool take(clsHotel &h, const Member &m, const QString &text, bool strict)
{
    double value = 0;
    // Text members skip the number step, so they are not refused, even when strict is set.
    if (!std::holds_alternative<QString clsHotel::*>(m)) {
        if (strict) {
            bool ok = false;
            value = text.trimmed().toDouble(&ok);
            if (!ok)
                return false;
        } else {
            // 12a gives 12 here, and an emptied field gives 0 instead of an error.
            value = vb::Val(text);
        }
    }
    // Reached only once the value is known to be usable, so a refused text leaves the member as it
    // was. A whole-number member takes the value rounded by CLng, not cut off.
    if (const auto *s = std::get_if<QString clsHotel::*>(&m))
        h.**s = text;
    else if (const auto *i = std::get_if<int clsHotel::*>(&m))
        h.**i = int(vb::CLng(value));
    else
        h.*std::get<double clsHotel::*>(m) = value;
    return true;
}

// Counts from the clock, not from BeginDate: 0 days gives now, and a negative number gives a past
// moment.
QString laterText(int days)
{
    return vb::DateTimeText(vb::DateAdd(QLatin1Char('d'), days, vb::Clock::Now()));
}

// The text a record shows for an out way that does not depend on the target; false when the
// way leaves the target alone.
bool outText(clsHotel &h, const Binding &b, QString *text)
{
    switch (b.out) {
    case Out::No:
    // Hours is left to SerialControls, which knows the field's data type code; with false here, a
    // grid row given such a binding would stay untouched.
    case Out::Hours:
        return false;
    case Out::UnlessEmpty:
        if (shown(h, b.member).isEmpty())
            return false;
        break;
    case Out::Money2:
        *text = vb::NumText(vb::Round(h.*std::get<double clsHotel::*>(b.member), 2));
        return true;
    case Out::Discount:
        *text = vb::NumText(h.YHMoney());
        return true;
    // SSMoney also stores mSSMoney, which is why h is not const: showing a record can change it.
    case Out::Due:
        *text = vb::NumText(h.SSMoney());
        return true;
    case Out::Factor:
        *text = vb::NumText(h.Agio == 0 ? 1 : h.Agio);
        return true;
    default:
        break;
    }
    *text = shown(h, b.member);
    return true;
}

QString refused(const QString &name, const QString &text)
{
    return QStringLiteral("“%1”的值“%2”不是有效的数字").arg(name, text);
}

} // namespace

// Both directions go by the kRow table. Loading reads leniently throughout and so returns an empty
// text; saving stops at the first column the row refuses, with the columns before it already
// written.
QString clsHotel::Serial(bool bLoad, Recordset &rs)
{
    if (bLoad) {
        // The values go into a copy that starts as this record, so members without a column keep
        // their value, and an exception on the way leaves the record as it was.
        clsHotel next = *this;
        for (const auto &[b, column] : rowBindings(rs))
            if (b && b->in != In::No)
                take(next, b->member, rs.Text(column), false);
        *this = next;
        return {};
    }
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString name = rs.FieldName(i);
        // Unlike loading, saving goes by position, so each of two columns with one name gets the
        // value.
        const Binding *b = find<kRow>(name);
        if (!b || b->out == Out::No)
            continue;
        QVariant value;
        switch (b->out) {
        // The default is stored in the record before it is written, so record and row hold the
        // same moment, and for a KTV room a ydlkdate column after this one can count from it.
        case Out::BeginNow:
            if (BeginDate.isEmpty())
                BeginDate = NowText();
            break;
        case Out::RemainNow:
            if (RemainTimes.isEmpty())
                RemainTimes = laterText(1);
            break;
        // With YZDays 2 a room gets now plus two days, a KTV room its start plus two hours. A KTV
        // room with no booked hours gives an empty text, which is then written as it is.
        case Out::YdlkNow:
            if (YDLKDate.isEmpty())
                YDLKDate = IsKTV ? KtvPlannedEnd(0, vb::Clock::Now()) : laterText(YZDays);
            break;
        case Out::NotEmpty:
            // Skips the column altogether, so the row keeps the value it had instead of receiving
            // an empty text.
            if ((this->*std::get<QString clsHotel::*>(b->member)).isEmpty())
                continue;
            break;
        default:
            break;
        }
        // Both are worked out at this moment from the other members, so the row agrees with the
        // totals; mYHMoney as last set is not what is saved. SSMoney refreshes mSSMoney too.
        if (b->out == Out::Discount)
            value = YHMoney();
        else if (b->out == Out::Due)
            value = SSMoney();
        else if (const auto *s = std::get_if<QString clsHotel::*>(&b->member))
            value = this->**s;
        else if (const auto *n = std::get_if<int clsHotel::*>(&b->member))
            value = this->**n;
        else
            value = this->*std::get<double clsHotel::*>(b->member);
        if (!rs.SetValue(i, value))
            return QStringLiteral("“%1”不能写入：%2").arg(name, shown(*this, b->member));
    }
    return {};
}

// bLoad runs opposite to Serial: true here means from the record to the fields. Both directions go
// through the fields in the form's order, and when taking, that order matters where one value is
// worked out from another. Without fields there is nothing to do and no error is reported.
QString clsHotel::SerialControls(bool bLoad, HotelFormFields *fields)
{
    if (!fields)
        return {};
    const auto skipped = [fields](int i) {
        const int type = fields->ControlType(i);
        return type == HotelFormFields::Label || type == HotelFormFields::Button || type == HotelFormFields::UpDown;
    };
    if (bLoad) {
        for (int i = 0; i < fields->Count(); ++i) {
            if (skipped(i))
                continue;
            // Done before the binding is looked up, so a drop-down is prepared even when kField
            // does not know its name, and before SetText puts a text in it.
            if (fields->ControlType(i) == HotelFormFields::DropDown)
                fields->PrepareList(i);
            const QString name = fields->FieldName(i);
            const Binding *b = find<kField>(name);
            if (!b)
                continue;
            QString text;
            if (b->out == Out::Hours) {
                // The type code decides the form: 1 and 2 show the moment, 0 the hours from
                // arrival to it, and any other code leaves the field alone.
                const int type = fields->DateType(i);
                // 2 carries the text itself, as does a date-and-time picker (1).
                if (type == 2 || type == 1) {
                    text = RemainTimes;
                } else if (type == 0) {
                    bool okBegin = false;
                    bool okRemain = false;
                    const QDateTime begin = vb::CDate(BeginDate, &okBegin);
                    const QDateTime remain = vb::CDate(RemainTimes, &okRemain);
                    if (!okBegin || !okRemain)
                        return QStringLiteral("“%1”需要到店时间和保留时间").arg(name);
                    // Hour boundaries are counted, so 14:50 to 16:10 shows 2.
                    text = QString::number(vb::DateDiff(QLatin1Char('h'), begin, remain));
                } else {
                    continue;
                }
            } else if (!outText(*this, *b, &text)) {
                continue;
            }
            if (!fields->SetText(i, text))
                return QStringLiteral("“%1”不接受“%2”").arg(name, text);
            // Tests what the field shows after SetText, not the member, so it also covers a text
            // that was accepted but does not appear. The record is not changed by the selection;
            // it learns the first entry when the fields are next taken.
            if (b->out == Out::ListDefault && fields->Text(i).isEmpty() && fields->ControlType(i) == HotelFormFields::DropDown)
                fields->SelectFirst(i);
        }
        // Remark boxes are kept apart from the fields and found by tag, in any letter case; each
        // one tagged remark gets the text.
        for (int i = 0; i < fields->RemarkCount(); ++i)
            if (fields->RemarkTag(i).toLower() == QLatin1String("remark"))
                fields->SetRemarkText(i, Remark);
        return {};
    }

    // Fields are taken into a copy, and a refusal returns before it is assigned, so a half-read
    // form does not reach the record.
    clsHotel next = *this;
    for (int i = 0; i < fields->Count(); ++i) {
        if (skipped(i))
            continue;
        const QString name = fields->FieldName(i);
        const Binding *b = find<kField>(name);
        if (!b || b->in == In::No)
            continue;
        const QString text = fields->Text(i);
        // Days and Hours use values already in next, so a begindate or yzdays field counts for
        // them only if it stands earlier in the form; until then the record's previous value is
        // used.
        switch (b->in) {
        case In::Strict:
            if (!take(next, b->member, text, true))
                return refused(name, text);
            break;
        // A room counts from now: 2 days gives now plus two days. A KTV room counts from its
        // start: begun at 18:00 with YZDays 3, yzdays gives 21:00 and an xzdays of 2 gives 23:00.
        // Each overwrites YDLKDate, so the last of yzdays, xzdays and ydlkdate in the form
        // decides.
        case In::Days: {
            take(next, b->member, text, false);
            // A KTV room is booked by the hour from its start, and extended (续时) from there.
            if (next.IsKTV)
                next.YDLKDate = next.KtvPlannedEnd(b->member == Member(&H::XZDays) ? next.XZDays : 0, vb::Clock::Now());
            else
                next.YDLKDate = laterText(next.*std::get<int clsHotel::*>(b->member));
            break;
        }
        // Mirrors the showing: codes 1 and 2 carry the moment itself, 0 a number of hours from
        // arrival, and any other code leaves RemainTimes as it was.
        case In::Hours: {
            const int type = fields->DateType(i);
            if (type == 2 || type == 1) {
                next.RemainTimes = text;
            } else if (type == 0) {
                bool ok = false;
                const double hours = text.trimmed().toDouble(&ok);
                bool okBegin = false;
                const QDateTime begin = vb::CDate(next.BeginDate, &okBegin);
                if (!ok)
                    return refused(name, text);
                if (!okBegin)
                    return QStringLiteral("“%1”需要到店时间").arg(name);
                // The number may have a fraction: 1.5 hours is 5400 seconds, so an arrival at
                // 14:00 gives 15:30.
                next.RemainTimes = vb::DateTimeText(begin.addSecs(qint64(hours * 3600)));
            }
            break;
        }
        default:
            take(next, b->member, text, false);
            break;
        }
    }
    // Runs after the fields, so a tagged remark box overrides a field named remark, and the last
    // of several such boxes wins.
    for (int i = 0; i < fields->RemarkCount(); ++i)
        if (fields->RemarkTag(i).toLower() == QLatin1String("remark"))
            next.Remark = fields->RemarkText(i);
    *this = next;
    return {};
}

// As in SerialControls, true goes from the record to the target, here the row's own keys; a key
// kCell does not know keeps its text. No entry of kCell depends on a control type or on another
// cell, so the conversions of outText and take are enough.
QString clsHotel::SerialGridRow(bool bLoad, KeyedLine &row)
{
    if (bLoad) {
        for (const KeyedLine::Value &v : row.Values()) {
            const Binding *b = find<kCell>(v.Key);
            QString text;
            // When outText returns false the cell keeps what it shows, for instance skmode while
            // SKMode is empty.
            if (b && outText(*this, *b, &text))
                row.SetText(v.Key, text);
        }
        return {};
    }
    clsHotel next = *this;
    for (const KeyedLine::Value &v : row.Values()) {
        const Binding *b = find<kCell>(v.Key);
        // Cells such as agio, ssmoney and yhmoney are shown but not taken, so edits there have no
        // effect on the record.
        if (!b || b->in == In::No)
            continue;
        // In kCell only ratetype and amountbed are strict: an empty cell there is refused, while
        // in the other number cells that are taken it reads as 0. The refusal returns before next
        // is assigned.
        if (!take(next, b->member, v.Text, b->in == In::Strict))
            return refused(v.Key, v.Text);
    }
    *this = next;
    return {};
}
