/*
 * Maps column keys to the members of a goods line, so a grid can show, edit and sum lines without
 * knowing the class. buildColumns lists each key with functions to show, take and value it; index
 * finds the position of a key, and that position is the field number used by Text, SetText and
 * Number. Numbers past the list stand for size quantities, which live in the line's SizeAmounts.
 * Records hold a shared pointer, so edits act on the line itself. CellNumber reads typed numbers
 * for these columns, and RefreshLineTail separately updates split units and the expiry date.
 */
#include "bills/model/mtl_columns.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kOverflow = 6;

QString real(double v)
{
    return vb::NumText(v);
}

QString whole(int v)
{
    return QString::number(v);
}

// A whole-number member: the entry's number, halves to the even neighbour; beyond 32 bits is an
// overflow.
int wholeNumber(const QString &cell)
{
    const double v = mdlMtl::CellNumber(cell);
    // The range is tested before rounding so that CLng gets only values near 32 bits; NaN needs
    // the isfinite test because it compares false with both bounds.
    if (!std::isfinite(v) || v > 2147483647.5 || v < -2147483648.5)
        throw VbError(kOverflow, QStringLiteral("溢出"));
    const qint64 n = vb::CLng(v);
    // Rounding can still step over the limit: 2147483647.5 passes the first test, goes to the even
    // 2147483648 and is refused here, while -2147483648.5 becomes -2147483648 and fits.
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        throw VbError(kOverflow, QStringLiteral("溢出"));
    return int(n);
}

using Show = std::function<QString(clsMtl &)>;
using Take = std::function<void(clsMtl &, const QString &)>;

using Value = std::function<double(clsMtl &)>;

// One entry of the column list. The functions take a non-const line because a getter may change
// it, as PerJS does. Leaving out `take` makes SetText refuse entries, and leaving out `value`
// makes Number parse the shown text.
struct Column
{
    QString key;
    Show show;
    Take take;   // empty: computed, takes no entry
    Value value; // the number shown; empty for a text member
};

// A number member: it shows its value as a plain decimal.
Column numeric(const char *key, Value value, Take take)
{
    // The lambda copies `value` here, before the next statement moves it into the column; after
    // the move there would be nothing left to capture.
    Show show = [value](clsMtl &m) { return real(value(m)); };
    return {QString::fromLatin1(key), std::move(show), std::move(take), std::move(value)};
}

Take text(QString clsMtl::*member)
{
    return [member](clsMtl &m, const QString &t) { m.*member = t; };
}
Take number(double clsMtl::*member)
{
    return [member](clsMtl &m, const QString &t) { m.*member = mdlMtl::CellNumber(t); };
}
Take integer(int clsMtl::*member)
{
    // This may throw on overflow, before the member is assigned; SetText catches the error.
    return [member](clsMtl &m, const QString &t) { m.*member = wholeNumber(t); };
}
Take setter(void (clsMtl::*set)(double))
{
    // The entry goes through the line's own method instead of straight into a member, so whatever
    // else that method updates is kept in step.
    return [set](clsMtl &m, const QString &t) { (m.*set)(mdlMtl::CellNumber(t)); };
}
Column plainText(const char *key, QString clsMtl::*member)
{
    return {QString::fromLatin1(key), [member](clsMtl &m) { return m.*member; }, text(member)};
}
Column plainNumber(const char *key, double clsMtl::*member)
{
    return numeric(key, [member](clsMtl &m) { return m.*member; }, number(member));
}
Column plainWhole(const char *key, int clsMtl::*member)
{
    return {QString::fromLatin1(key), [member](clsMtl &m) { return whole(m.*member); }, integer(member),
            [member](clsMtl &m) { return double(m.*member); }};
}
Column computed(const char *key, Value value)
{
    // With an empty `take`, the column shows a number but cannot be typed into.
    return numeric(key, std::move(value), {});
}

std::vector<Column> buildColumns()
{
    // The position in this list is the field number, and the list's length is where the size
    // fields start. Inserting an entry shifts the numbers behind it, so other code should look
    // fields up by key and not store fixed numbers.
    std::vector<Column> c;
    c.push_back({QStringLiteral("ID"), [](clsMtl &m) { return whole(m.ID); },
                 [](clsMtl &m, const QString &t) {
                     // An entry without a number above 0 leaves the ID alone, and SetText still
                     // returns true for it.
                     if (mdlMtl::CellNumber(t) > 0)
                         m.ID = wholeNumber(t);
                 },
                 [](clsMtl &m) { return double(m.ID); }});
    c.push_back(plainWhole("OrderNo", &clsMtl::OrderNo));
    c.push_back(plainWhole("MtlType", &clsMtl::MtlType));
    c.push_back(plainText("Code", &clsMtl::Code));
    // This key shares its member with "Code", so an entry in either column shows in both; "Name"
    // and "CLName" are paired the same way.
    c.push_back(plainText("CLCode", &clsMtl::Code));
    c.push_back(plainText("CodeEx", &clsMtl::CodeEx));
    c.push_back(plainText("BarCode", &clsMtl::BarCode));
    c.push_back(plainText("Color", &clsMtl::Color));
    c.push_back(plainText("SizeEx", &clsMtl::SizeEx));
    c.push_back(plainText("PinPai", &clsMtl::PinPai));
    c.push_back(plainText("PiHao", &clsMtl::PiHao));
    c.push_back(plainText("ExpDate", &clsMtl::ExpDate));
    c.push_back(plainText("FCode", &clsMtl::FCode));
    c.push_back(plainText("PosCode", &clsMtl::PosCode));
    c.push_back(plainText("EmpMan", &clsMtl::EmpMan));
    c.push_back(plainText("MoneyType", &clsMtl::MoneyType));
    c.push_back(plainText("SName", &clsMtl::sName));
    c.push_back(plainText("Name", &clsMtl::name));
    c.push_back(plainText("CLName", &clsMtl::name));
    c.push_back(plainText("GroupName", &clsMtl::GroupName));
    c.push_back(plainText("ProductArea", &clsMtl::ProductArea));
    c.push_back(plainText("Unit", &clsMtl::Unit));
    c.push_back(plainText("XHType", &clsMtl::XHType));
    c.push_back(numeric("Amount", [](clsMtl &m) { return m.Amount(); }, setter(&clsMtl::SetAmount)));
    c.push_back(plainNumber("AmountExec", &clsMtl::AmountExec));
    c.push_back(plainNumber("PDAmount", &clsMtl::PDAmount));
    // The book stock follows from the count and the difference on the line.
    c.push_back(computed("QMAmount", [](clsMtl &m) { return m.PDAmount - m.Amount(); }));
    c.push_back(numeric("OriginPrice", [](clsMtl &m) { return m.OriginPrice(); }, setter(&clsMtl::SetOriginPrice)));
    c.push_back(numeric("CJPrice", [](clsMtl &m) { return m.CJPrice(); }, setter(&clsMtl::SetCJPrice)));
    c.push_back(plainWhole("RateType", &clsMtl::RateType));
    // The tax-inclusive price always follows from CJPrice and Cess; an entry sets the deal price.
    c.push_back(numeric("Price", [](clsMtl &m) { return vb::Round(m.Price(), 4); }, setter(&clsMtl::UpdatePrice)));
    c.push_back(plainNumber("Price1", &clsMtl::Price1));
    c.push_back(plainNumber("Price2", &clsMtl::Price2));
    c.push_back(numeric("Agio", [](clsMtl &m) { return m.Agio(); }, setter(&clsMtl::SetAgio)));
    c.push_back(plainWhole("AgioFlag", &clsMtl::AgioFlag));
    c.push_back(plainNumber("CostPrice", &clsMtl::CostPrice));
    c.push_back(plainNumber("BuyPrice", &clsMtl::BuyPrice));
    c.push_back(plainNumber("SalePrice", &clsMtl::SalePrice));
    c.push_back(plainNumber("Cess", &clsMtl::Cess));
    c.push_back(plainNumber("JF", &clsMtl::JF));
    c.push_back(plainText("Remark", &clsMtl::Remark));
    c.push_back(plainText("Memos", &clsMtl::Memos));
    c.push_back(plainWhole("UseDate", &clsMtl::UseDate));
    c.push_back(plainText("XFDate", &clsMtl::XFDate));
    c.push_back(plainWhole("ColorGroupID", &clsMtl::ColorGroupID));
    c.push_back(plainWhole("SizeGroupID", &clsMtl::SizeGroupID));
    c.push_back(plainNumber("JS", &clsMtl::JS));
    // Reading the package count sets a JS of 0 to 1, as the line's own rule says.
    c.push_back(computed("PerJS", [](clsMtl &m) { return m.PerJS(); }));
    c.push_back({QStringLiteral("FZUnit"), [](clsMtl &m) { return m.FZUnit(); },
                 [](clsMtl &m, const QString &t) { m.SetFZUnit(t); }});
    c.push_back(numeric("UBAmount", [](clsMtl &m) { return m.UBAmount(); }, setter(&clsMtl::SetUBAmount)));
    c.push_back(numeric("UAmount1", [](clsMtl &m) { return m.UAmount1(); }, setter(&clsMtl::SetUAmount1)));
    c.push_back(numeric("UAmount2", [](clsMtl &m) { return m.UAmount2(); }, setter(&clsMtl::SetUAmount2)));
    c.push_back(numeric("UPrice1", [](clsMtl &m) { return m.UPrice1(); }, setter(&clsMtl::SetUPrice1)));
    // There is no getter behind this column: the price is the deal price times the unit factor, so
    // a CJPrice of 2.5 and a factor of 12 show 30. An entry goes the other way through SetUPrice2.
    c.push_back(numeric("UPrice2", [](clsMtl &m) { return m.CJPrice() * m.mdUXS2; }, setter(&clsMtl::SetUPrice2)));
    c.push_back(plainNumber("CusVal1", &clsMtl::CusVal1));
    c.push_back(plainNumber("CusVal2", &clsMtl::CusVal2));
    c.push_back(plainNumber("CusVal3", &clsMtl::CusVal3));
    c.push_back(plainText("CusText1", &clsMtl::CusText1));
    c.push_back(plainText("CusText2", &clsMtl::CusText2));
    c.push_back(plainText("CusText3", &clsMtl::CusText3));
    c.push_back(plainText("CusText4", &clsMtl::CusText4));
    c.push_back(plainText("CusText5", &clsMtl::CusText5));
    c.push_back(plainText("XQDate", &clsMtl::XQDate));
    c.push_back(plainText("SJJHDate", &clsMtl::SJJHDate));
    c.push_back(plainText("RelBillCode", &clsMtl::RelBillCode));
    c.push_back(plainText("RelBillDate", &clsMtl::RelBillDate));
    c.push_back(plainWhole("RelOrderType", &clsMtl::RelOrderType));
    c.push_back(plainNumber("PriceNew", &clsMtl::PriceNew));
    c.push_back(plainText("CKName", &clsMtl::CKName));
    // glngMoneyLen is read each time the column is shown, so a changed setting takes effect
    // although the list is built once. SumCess and SumP are rounded here; the sums after them pass
    // on what the line returns.
    c.push_back(computed("SumCess", [](clsMtl &m) { return vb::Round(m.SumCess(), glngMoneyLen); }));
    c.push_back(computed("SumP", [](clsMtl &m) { return vb::Round(m.SumP(), glngMoneyLen); }));
    c.push_back(computed("SumJF", [](clsMtl &m) { return m.SumJF(); }));
    c.push_back(computed("SumYH", [](clsMtl &m) { return m.SumYH(); }));
    c.push_back(computed("SumHK", [](clsMtl &m) { return m.SumHK(); }));
    c.push_back(computed("SumPEx", [](clsMtl &m) { return m.SumPEx(); }));
    c.push_back(computed("SumLR", [](clsMtl &m) { return m.SumLR(); }));
    c.push_back(computed("SumLRRate", [](clsMtl &m) { return m.SumLRRate(); }));
    c.push_back(computed("SumCost", [](clsMtl &m) { return m.SumCost(); }));
    c.push_back(computed("SumDiffPrice", [](clsMtl &m) { return m.SumDiffPrice(); }));
    return c;
}

const std::vector<Column> &columns()
{
    // Built on the first call and unchanged afterwards, so references into it and field numbers
    // stay valid while the program runs.
    static const std::vector<Column> all = buildColumns();
    return all;
}

const QHash<QString, int> &index()
{
    static const QHash<QString, int> byKey = [] {
        QHash<QString, int> h;
        // Keys are stored in lower case, and look-ups must lower theirs too. If a key were listed
        // twice, the later entry would replace the earlier one here.
        for (int i = 0; i < int(columns().size()); ++i)
            h.insert(columns().at(i).key.toLower(), i);
        return h;
    }();
    return byKey;
}

// The size columns, keyed "K" & size ID, come after the members: field count + size ID.
int sizeField(QStringView key)
{
    // At least one character must follow the K, which also makes the front() call below valid.
    if (key.size() < 2 || (key.at(0) != u'K' && key.at(0) != u'k'))
        return -1;
    bool ok = false;
    const int id = key.mid(1).toInt(&ok);
    const int first = int(columns().size());
    // The limit keeps first + id within an int. The digit test refuses keys such as "K+5", which
    // toInt would read as 5.
    if (!ok || id < 0 || id > std::numeric_limits<int>::max() - first || !key.mid(1).front().isDigit())
        return -1;
    // If the list held 80 columns, "K12" would become field 92, and sizeOf would turn 92 back into
    // 12.
    return first + id;
}

// The size ID of a size field; -1 for a member's field.
int sizeOf(int field)
{
    // A negative field also gives -1 here, just like a member's field, so callers test for field <
    // 0 before they index the list.
    return field >= int(columns().size()) ? field - int(columns().size()) : -1;
}

std::shared_ptr<clsMtl> lineOf(const QVariant &record)
{
    // The result shares the line with the record, so changes made through it are seen by every
    // holder. It is null when the data holds no line.
    return record.value<std::shared_ptr<clsMtl>>();
}

} // namespace

std::shared_ptr<const MtlColumns> MtlColumns::Shared()
{
    static const auto map = std::make_shared<const MtlColumns>();
    return map;
}

int MtlColumns::Field(QStringView key) const
{
    // Member keys are tried first; only a key missing from the list is read as a size column.
    const int field = index().value(key.toString().toLower(), -1);
    return field >= 0 ? field : sizeField(key);
}

bool MtlColumns::IsRecord(const QVariant &data) const
{
    // The type test comes first, so data of another type is turned down without an attempt to
    // convert it; a null pointer of the right type is no record either.
    return data.metaType() == QMetaType::fromType<std::shared_ptr<clsMtl>>() && lineOf(data) != nullptr;
}

QVariant MtlColumns::NewRecord() const
{
    // A line typed into an empty row draws a new ID when the bill is saved.
    auto line = std::make_shared<clsMtl>();
    line->ID = -1;
    return QVariant::fromValue(line);
}

QString MtlColumns::Text(const QVariant &record, int field) const
{
    const auto line = lineOf(record);
    if (!line || field < 0)
        return {};
    if (const int size = sizeOf(field); size >= 0) {
        const auto amount = line->SizeAmounts.constFind(size);
        // A size that is not on the line shows blank, while a stored quantity of 0 is shown as a
        // number.
        return amount == line->SizeAmounts.cend() ? QString() : real(*amount);
    }
    return columns().at(field).show(*line);
}

bool MtlColumns::SetText(const QVariant &record, int field, const QString &text) const
{
    const auto line = lineOf(record);
    if (!line || field < 0)
        return false;
    // Text that is not blank but begins with no number, such as "abc", reads as 0 and is stored,
    // so the size stays on the line.
    if (const int size = sizeOf(field); size >= 0) {
        // A size's quantity, read like every other number; a blank cell takes the size off.
        if (text.trimmed().isEmpty())
            line->SizeAmounts.remove(size);
        else
            line->SizeAmounts.insert(size, mdlMtl::CellNumber(text));
        return true;
    }
    if (!columns().at(field).take)
        return false;
    // A whole-number entry too large for 32 bits, say 3000000000 in "OrderNo", ends up in the
    // handler: it is logged under the column's key, the member keeps its old value and the caller
    // gets false.
    try {
        columns().at(field).take(*line, text);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), QStringLiteral("SetText"), columns().at(field).key, e.Number,
                             e.Text);
        return false;
    }
    return true;
}

// Reads a column as a number straight from the line, without the detour through text that Text
// would need. An unknown field and a size missing from the line both count as 0, so a caller can
// add up rows without testing them first.
double MtlColumns::Number(clsMtl &line, int field) const
{
    if (field < 0)
        return 0;
    if (const int size = sizeOf(field); size >= 0)
        return line.SizeAmounts.value(size);
    const Column &column = columns().at(field);
    // Columns with a value function give the number they show, including any rounding done there;
    // text members have none, so their shown text is parsed instead.
    return column.value ? column.value(line) : vb::Val(column.show(line));
}

QStringList MtlColumns::Keys() const
{
    // The keys come in list order, so the key at position i belongs to field i. Size columns are
    // not among them, because they depend on the sizes in use.
    QStringList keys;
    for (const Column &c : columns())
        keys << c.key;
    return keys;
}

QStringList MtlColumns::Unknown(const QStringList &keys)
{
    QStringList unknown;
    // Empty keys are passed over, and size keys such as "K12" count as known. The rest are
    // returned in the order given, repeats included.
    for (const QString &k : keys)
        if (!k.isEmpty() && !index().contains(k.toLower()) && sizeField(k) < 0)
            unknown << k;
    return unknown;
}

namespace mdlMtl {

// Reads the number a typed text begins with and gives 0 when there is none. Blanks, tabs and line
// breaks are dropped first, so "1 000" is 1000. "&H" and "&O" texts are worked out digit by digit
// here, and everything else goes to vb::Val after a "D" exponent has been rewritten.
double CellNumber(const QString &cell)
{
    QString t;
    t.reserve(cell.size());
    for (const QChar ch : cell) {
        if (ch != u' ' && ch != u'\t' && ch != u'\n' && ch != u'\r')
            t += ch;
    }
    if (t.size() >= 2 && t.at(0) == u'&') {
        const QChar radixMark = t.at(1).toUpper();
        const int radix = radixMark == u'H' ? 16 : radixMark == u'O' ? 8 : 0;
        if (radix == 0)
            return 0;
        // Digits are summed in a double, so a long entry loses precision instead of wrapping
        // round. "&H1F" gives 1 * 16 + 15 = 31.
        double value = 0;
        for (int i = 2; i < t.size(); ++i) {
            const int digit = t.at(i).isDigit() ? t.at(i).digitValue()
                              : radix == 16 && t.at(i).toUpper() >= u'A' && t.at(i).toUpper() <= u'F'
                                  ? t.at(i).toUpper().unicode() - u'A' + 10
                                  : -1;
            // The first character that is no digit of the radix ends the number: "&O19" stops at
            // the 9 and gives 1.
            if (digit < 0 || digit >= radix)
                break;
            value = value * radix + digit;
        }
        return value;
    }
    // "1.5D3" is 1500: the exponent letter is read as "E" (only where an exponent may stand,
    // so a "D" after the number still ends it).
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    while (i < t.size() && (t.at(i).isDigit() || t.at(i) == u'.'))
        ++i;
    // Only the character right after the leading sign, digits and points is changed: "-1.5d3"
    // becomes "-1.5E3", while in "5kgD" the scan stops at the k and the D is left alone.
    if (i < t.size() && (t.at(i) == u'D' || t.at(i) == u'd'))
        t[i] = u'E';
    return vb::Val(t);
}

// Brings the values that depend on others up to date on one line: the split units when asked for,
// then the expiry date. A VbError is logged with the goods code and ends the update, so the caller
// is not told of it.
void RefreshLineTail(clsMtl &m, bool splitUnits)
{
    try {
        if (splitUnits)
            m.CalcFJAmount();
        // Batch numbers that begin with their production date (yyyymmdd) give the expiry date.
        if (m.PiHao.size() > 7) {
            // Only batch numbers of eight or more characters get here; shorter ones leave ExpDate
            // unchecked. "20240315A" gives "2024-03-15", and what follows the eighth character is
            // ignored.
            const QString made = m.PiHao.mid(0, 4) + u'-' + m.PiHao.mid(4, 2) + u'-' + m.PiHao.mid(6, 2);
            bool ok = false;
            const QDateTime madeAt = vb::CDate(made, &ok);
            // UseDate is added in months: 12 on a batch made on 15 March 2024 gives 15 March 2025.
            // If the batch number does not start with a date, the expiry date already on the line
            // stays.
            if (ok)
                m.ExpDate = vb::DateText(vb::DateAdd(u'm', m.UseDate, madeAt).date());
            // The expiry date is read back whether it was just worked out or was there before. One
            // that cannot be read as a date jumps to the handler below and is left as it stands.
            const QDateTime expires = vb::CDate(m.ExpDate, &ok);
            if (!ok)
                throw VbError(VbErr::TypeMismatch, QStringLiteral("类型不匹配"));
            // Dates before 1901 count as no expiry date: batch "18991230" with a UseDate of 0
            // gives that same day, and the text is cleared.
            if (expires.date() < QDate(1901, 1, 1))
                m.ExpDate.clear();
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlMtl"), QStringLiteral("RefreshLineTail"), m.Code, e.Number, e.Text);
    }
}

} // namespace mdlMtl
