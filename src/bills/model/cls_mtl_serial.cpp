// Exchange of a goods row with the current row of a row set, by column name. One routine serves
// every table whose rows are goods rows (line tables of all bill kinds, bills of materials, work
// tables): it touches only the columns the row set has, so tables of different shapes, and older
// databases without the newer columns, load and save alike.
//
// Columns are taken in the row set's own order, and the price and unit columns load through the
// setters, so the column order of a table decides the outcome: the line tables put OriginPrice and
// Agio before CJPrice (the stored deal price then stays and the discount is derived from it), and
// FZUnit, UAmount1 and UBAmount before UAmount2, with Amount after UAmount2 (the stored quantity
// then wins over the recomputed one).

#include "bills/model/cls_mtl.h"

#include "bills/model/field_columns.h"
#include "bills/model/order_values.h"
#include "core/error_log.h"
#include "grid/grid_loading.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QHash>

namespace {

// How a column is exchanged beyond the plain member kinds.
enum class Way {
    Plain,       // the member pointer says it all
    ReadOnly,    // whole number; loaded, never saved: only the save's own claim raises it
    NullIfEmpty, // text; saved as Null when empty
    SNLen,       // text; saved as its leading number
    RelBillDate, // text; saved as now when it does not read as a date
    ExpDate,     // text; saved as Null when it does not read as a date
    XFDate,      // text; set to now before the save when it does not read as a date
    XQDate,      // text; saved as today when empty
    SJJHDate,    // text; saved as "1901-01-01" when empty
    Code,        // text; ignored on load after a "clcode" column of the same row
    Amount,
    OriginPrice,
    CJPrice,
    Agio,
    FZUnit,
    UAmount1,
    UAmount2,
    UBAmount,
    UPrice1,
    Price,   // computed: saved, never loaded
    SumCess, // computed
    SumP,    // computed
    SumPEx,  // computed
    SumJF,   // computed
};

struct Column
{
    const char *name; // lower case
    int clsMtl::*whole = nullptr;
    QString clsMtl::*text = nullptr;
    double clsMtl::*amount = nullptr;
    Way way = Way::Plain;
};

Column W(const char *n, int clsMtl::*m) { return {n, m, nullptr, nullptr, Way::Plain}; }
Column T(const char *n, QString clsMtl::*m, Way w = Way::Plain) { return {n, nullptr, m, nullptr, w}; }
Column A(const char *n, double clsMtl::*m) { return {n, nullptr, nullptr, m, Way::Plain}; }
Column P(const char *n, Way w) { return {n, nullptr, nullptr, nullptr, w}; }

const QHash<QString, Column> &columns()
{
    static const QHash<QString, Column> map = [] {
        const Column list[] = {
            W("orderno", &clsMtl::OrderNo),
            W("id", &clsMtl::ID),
            W("objid", &clsMtl::ObjID),
            W("checkflag", &clsMtl::CheckFlag),
            {"version", &clsMtl::Version, nullptr, nullptr, Way::ReadOnly},
            T("authman", &clsMtl::AuthMan),
            T("authdate", &clsMtl::AuthDate, Way::NullIfEmpty),
            T("billman", &clsMtl::BillMan),
            T("billdate", &clsMtl::BillDate, Way::NullIfEmpty),
            W("rowlevel", &clsMtl::RowLevel),
            W("parentid", &clsMtl::ParentID),
            W("iotype", &clsMtl::IOType),
            T("code", &clsMtl::Code, Way::Code),
            T("clcode", &clsMtl::Code),
            T("parentcode", &clsMtl::ParentCode),
            W("mtltype", &clsMtl::MtlType),
            T("barcode", &clsMtl::BarCode),
            T("color", &clsMtl::Color),
            T("sizeex", &clsMtl::SizeEx),
            T("pinpai", &clsMtl::PinPai),
            T("pihao", &clsMtl::PiHao),
            T("snpre", &clsMtl::SNPre),
            T("snlen", &clsMtl::SNLen, Way::SNLen),
            T("fcode", &clsMtl::FCode),
            T("poscode", &clsMtl::PosCode),
            T("name", &clsMtl::name),
            T("clname", &clsMtl::name),
            T("sname", &clsMtl::sName),
            W("groupid", &clsMtl::GroupID),
            T("groupname", &clsMtl::GroupName),
            T("billcode", &clsMtl::BillCode),
            T("relbillcode", &clsMtl::RelBillCode),
            T("relbilldate", &clsMtl::RelBillDate, Way::RelBillDate),
            W("relordertype", &clsMtl::RelOrderType),
            T("productarea", &clsMtl::ProductArea),
            T("provide", &clsMtl::Provide),
            T("xhtype", &clsMtl::XHType),
            T("unit", &clsMtl::Unit),
            T("moneytype", &clsMtl::MoneyType),
            T("codeex", &clsMtl::CodeEx),
            P("amount", Way::Amount),
            A("amountexec", &clsMtl::AmountExec),
            A("pdamount", &clsMtl::PDAmount),
            A("upamount", &clsMtl::UpAmount),
            A("downamount", &clsMtl::DownAmount),
            P("originprice", Way::OriginPrice),
            P("cjprice", Way::CJPrice),
            A("buyprice", &clsMtl::BuyPrice),
            A("costprice", &clsMtl::CostPrice),
            A("saleprice", &clsMtl::SalePrice),
            P("price", Way::Price),
            A("price1", &clsMtl::Price1),
            A("price2", &clsMtl::Price2),
            A("pricenew", &clsMtl::PriceNew),
            P("agio", Way::Agio),
            A("cess", &clsMtl::Cess),
            P("sumcess", Way::SumCess),
            T("defaultck", &clsMtl::DefaultCK),
            W("agioflag", &clsMtl::AgioFlag),
            W("tdflag", &clsMtl::TDFlag),
            T("empman", &clsMtl::EmpMan),
            W("isroom", &clsMtl::IsRoom),
            W("ratetype", &clsMtl::RateType),
            T("remark", &clsMtl::Remark),
            T("memos", &clsMtl::Memos),
            P("sump", Way::SumP),
            P("sumpex", Way::SumPEx),
            W("usedate", &clsMtl::UseDate),
            T("expdate", &clsMtl::ExpDate, Way::ExpDate),
            T("xfdate", &clsMtl::XFDate, Way::XFDate),
            T("ckname", &clsMtl::CKName),
            A("jf", &clsMtl::JF),
            P("sumjf", Way::SumJF),
            A("cusval1", &clsMtl::CusVal1),
            A("cusval2", &clsMtl::CusVal2),
            A("cusval3", &clsMtl::CusVal3),
            T("custext1", &clsMtl::CusText1),
            T("custext2", &clsMtl::CusText2),
            T("custext3", &clsMtl::CusText3),
            T("custext4", &clsMtl::CusText4),
            T("custext5", &clsMtl::CusText5),
            T("xqdate", &clsMtl::XQDate, Way::XQDate),
            T("sjjhdate", &clsMtl::SJJHDate, Way::SJJHDate),
            W("stopjs", &clsMtl::StopJS),
            W("hourjf", &clsMtl::HourJF),
            W("colorid", &clsMtl::ColorID),
            W("sizegroupid", &clsMtl::SizeGroupID),
            W("colorgroupid", &clsMtl::ColorGroupID),
            A("js", &clsMtl::JS),
            P("fzunit", Way::FZUnit),
            P("uamount1", Way::UAmount1),
            P("uamount2", Way::UAmount2),
            P("ubamount", Way::UBAmount),
            P("uprice1", Way::UPrice1),
            W("printflag", &clsMtl::PrintFlag),
            W("editflag", &clsMtl::EditFlag),
        };
        QHash<QString, Column> m;
        for (const Column &c : list)
            m.insert(QString::fromLatin1(c.name), c);
        return m;
    }();
    return map;
}

void load(clsMtl &m, const Column &c, const QString &text)
{
    if (c.whole) {
        m.*c.whole = OrderValues::WholeColumn(text);
        return;
    }
    if (c.text) {
        m.*c.text = text;
        return;
    }
    if (c.amount) {
        m.*c.amount = vb::Val(text);
        return;
    }
    const double v = vb::Val(text);
    switch (c.way) {
    case Way::Amount: m.SetAmount(v); break;
    case Way::OriginPrice: m.SetOriginPrice(v); break;
    case Way::CJPrice: m.SetCJPrice(v); break;
    case Way::Agio: m.SetAgio(v); break;
    case Way::FZUnit: m.SetFZUnit(text); break;
    case Way::UAmount1: m.SetUAmount1(v); break;
    case Way::UAmount2: m.SetUAmount2(v); break;
    case Way::UBAmount: m.SetUBAmount(v); break;
    case Way::UPrice1: m.SetUPrice1(v); break;
    default: break; // computed columns are never read back
    }
}

// The moment a text vb::DateTimeText or vb::DateText wrote of `m` reads back as (by vb::CDate),
// without the text; invalid where that text would be no date of four-digit years.
QDateTime asWritten(const QDateTime &m)
{
    const QDate d = m.date();
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
        return {};
    const QTime t = m.time();
    return vb::LocalMoment(d, QTime(t.hour(), t.minute(), t.second()));
}

// The value of a date kind of text column for a column that holds moments: what its text reads
// as (the column's own check refuses a text that is none), each text read once.
QVariant savedMoment(clsMtl &m, const Column &c)
{
    QString &t = m.*c.text;
    bool ok = false;
    const QDateTime read = vb::CDate(t, &ok);
    const QVariant given = ok ? QVariant(read) : QVariant(t);
    switch (c.way) {
    case Way::NullIfEmpty:
        return t.isEmpty() ? QVariant() : (ok ? given : OrderValues::TextColumn(t));
    case Way::RelBillDate:
        if (!ok) {
            const QDateTime now = vb::Clock::Now();
            const QDateTime moment = asWritten(now);
            return moment.isValid() ? QVariant(moment) : QVariant(vb::DateTimeText(now));
        }
        return given;
    case Way::ExpDate:
        return ok ? given : QVariant();
    case Way::XFDate:
        if (!ok) {
            const QDateTime now = vb::Clock::Now();
            t = vb::DateTimeText(now);
            const QDateTime moment = asWritten(now);
            return moment.isValid() ? QVariant(moment) : QVariant(t);
        }
        return given;
    case Way::XQDate:
        if (t.isEmpty()) {
            const QDateTime today = asWritten(vb::LocalMoment(vb::Clock::Today(), QTime(0, 0)));
            return today.isValid() ? QVariant(today) : QVariant(vb::DateText(vb::Clock::Today()));
        }
        return given;
    case Way::SJJHDate:
        if (t.isEmpty()) {
            const QDateTime first = vb::LocalMoment(QDate(1901, 1, 1), QTime(0, 0));
            return first.isValid() ? QVariant(first) : QVariant(QStringLiteral("1901-01-01"));
        }
        return given;
    default:
        return ok ? given : OrderValues::TextColumn(t);
    }
}

QVariant saved(clsMtl &m, const Column &c, bool momentColumn)
{
    if (c.whole)
        return m.*c.whole;
    if (c.amount)
        return m.*c.amount;
    if (c.text) {
        QString &t = m.*c.text;
        if (momentColumn && c.way != Way::Plain && c.way != Way::Code && c.way != Way::SNLen)
            return savedMoment(m, c);
        switch (c.way) {
        case Way::NullIfEmpty:
            return t.isEmpty() ? QVariant() : OrderValues::TextColumn(t);
        case Way::SNLen:
            return vb::Val(t);
        case Way::RelBillDate:
            return vb::IsDate(t) ? t : vb::DateTimeText(vb::Clock::Now());
        case Way::ExpDate:
            return vb::IsDate(t) ? QVariant(t) : QVariant();
        case Way::XFDate:
            if (!vb::IsDate(t))
                t = vb::DateTimeText(vb::Clock::Now());
            return t;
        case Way::XQDate:
            return t.isEmpty() ? vb::DateText(vb::Clock::Today()) : t;
        case Way::SJJHDate:
            return t.isEmpty() ? QStringLiteral("1901-01-01") : t;
        default:
            return OrderValues::TextColumn(t);
        }
    }
    switch (c.way) {
    case Way::Amount: return m.Amount();
    case Way::OriginPrice: return m.OriginPrice();
    case Way::CJPrice: return m.CJPrice();
    case Way::Agio: return m.Agio();
    case Way::FZUnit: return OrderValues::TextColumn(m.FZUnit());
    case Way::UAmount1: return m.UAmount1();
    case Way::UAmount2: return m.UAmount2();
    case Way::UBAmount: return m.UBAmount();
    case Way::UPrice1: return m.UPrice1();
    case Way::Price: return m.Price();
    case Way::SumCess: return m.SumCess();
    case Way::SumP: return m.SumP();
    case Way::SumPEx: return m.SumPEx();
    case Way::SumJF: return m.SumJF();
    default: return {};
    }
}


// How a field's value is made on a save, decided by its column and the field's type.
enum class Make : quint8 {
    Skip,     // no column of a line, or one never saved
    Whole,    // a whole number into a number column, as it is
    Amount,   // a number into a number column, as it is
    Text,     // a plain text into a text column, as it is
    Computed, // a quantity, price or sum worked out as a number, into a number column
    Other,    // converted for the column's type (dates, numbers as texts, texts as numbers)
};

struct FieldPlan
{
    const Column *column = nullptr;
    Make make = Make::Skip;
    int type = 0;
};

Make makeOf(const Column *column, int type)
{
    if (!column || column->way == Way::ReadOnly)
        return Make::Skip;
    if (column->whole && AdoType::IsNumeric(type))
        return Make::Whole;
    if (column->amount && AdoType::IsNumeric(type))
        return Make::Amount;
    if (column->text && (column->way == Way::Plain || column->way == Way::Code) && AdoType::IsText(type))
        return Make::Text;
    if (!column->whole && !column->amount && !column->text && column->way != Way::FZUnit && AdoType::IsNumeric(type))
        return Make::Computed;
    return Make::Other;
}

// The plan of each field of `rs`, made once per layout of row sets (see OrderValues::PerLayout).
QVector<FieldPlan> fieldPlans(const Recordset &rs)
{
    return OrderValues::PerLayout<FieldPlan>(rs, [](const Recordset &r) {
        const QVector<const Column *> fields = OrderValues::FieldColumns(r, columns());
        QVector<FieldPlan> plans(r.FieldCount());
        for (int i = 0; i < r.FieldCount(); ++i)
            plans[i] = {fields[i], makeOf(fields[i], r.FieldType(i)), r.FieldType(i)};
        return plans;
    });
}

// The value of field `p` of a line on a save. A date that reads as one ("2024-3-5") goes in as
// that moment; a value the field's type refuses throws.
QVariant savedValue(clsMtl &m, const FieldPlan &p)
{
    const Column &column = *p.column;
    switch (p.make) {
    // A number kept as a number goes into a number column as it is: most of a line's columns, on
    // every line of every save. So does a plain text into a text column, and a quantity, price or
    // sum worked out as a number: the conversions below would hand them on as they are.
    case Make::Whole: return m.*column.whole;
    case Make::Amount: return m.*column.amount;
    case Make::Text: return OrderValues::TextColumn(m.*column.text);
    case Make::Computed: return saved(m, column, false);
    default: break;
    }
    bool ok = true;
    QVariant v = SqlTypes::ForColumn(p.type, OrderValues::ColumnValue(p.type, saved(m, column, AdoType::IsDate(p.type))),
                                     &ok);
    if (!ok)
        throw VbError(13, mdlFile::ErrorDescription(13));
    return v;
}

// The empty text, not null, that a null text member is saved as (OrderValues::TextColumn).
const QString &emptyText()
{
    static const QString empty = QStringLiteral("");
    return empty;
}

// Writes the line's columns into the current (new) row of `rs`. The row set checks types only
// when it is updated; refusing a value here keeps one bad column from sinking the whole row, as
// the column keeps its previous content.
void saveFields(clsMtl &m, Recordset &rs)
{
    const QVector<FieldPlan> plans = fieldPlans(rs);
    const int count = int(plans.size());
    for (int i = 0; i < count; ++i) {
        const FieldPlan &p = plans[i];
        if (p.make == Make::Skip)
            continue;
        try {
            // A number kept as a number and a plain text go in through the setters of their kind
            // (what savedValue would make of them), which make no value of a column left to its
            // default or written as an empty text.
            bool set = false;
            switch (p.make) {
            case Make::Whole: set = rs.SetColumnWhole(i, m.*p.column->whole); break;
            case Make::Amount: set = rs.SetColumnReal(i, m.*p.column->amount); break;
            case Make::Text: {
                const QString &text = m.*p.column->text;
                set = rs.SetColumnText(i, text.isNull() ? emptyText() : text);
                break;
            }
            default: set = rs.SetColumnValue(i, savedValue(m, p)); break;
            }
            if (!set)
                throw VbError(3021, mdlFile::ErrorDescription(3021));
        } catch (const VbError &e) {
            mdlFile::WriteErrLog(QStringLiteral("clsMtl."), QStringLiteral("Serial"), QStringLiteral("sFiled=") + rs.FieldName(i),
                                 e.Number, QStringLiteral("可能是数据库字段长度不够") + e.Description());
        }
    }
}

} // namespace

void clsMtl::Serial(bool bLoad, Recordset &rs)
{
    if (!bLoad) {
        saveFields(*this, rs);
        return;
    }
    const QVector<const Column *> fields = OrderValues::FieldColumns(rs, columns());
    const int count = rs.FieldCount();
    bool hadClCode = false; // "clcode" wins over a later "code" of the same row
    for (int i = 0; i < count; ++i) {
        const Column *column = fields[i];
        try {
            // Every value is read, known column or not, so an unreadable one is logged.
            const QString text = mdlGridEx::CellText(rs.Field(i));
            if (!column)
                continue;
            if (column->way == Way::Code && hadClCode)
                continue;
            if (qstrcmp(column->name, "clcode") == 0)
                hadClCode = true;
            load(*this, *column, text);
        } catch (const VbError &e) {
            mdlFile::WriteErrLog(QStringLiteral("clsMtl."), QStringLiteral("Serial"), QStringLiteral("sFiled=") + rs.FieldName(i),
                                 e.Number, QStringLiteral("可能是数据库字段长度不够") + e.Description());
        }
    }
}
