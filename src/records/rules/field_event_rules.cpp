/*
 * Turns edits of one record field into writes of the fields derived from it, reading and writing
 * through FieldValues and keeping no record data between calls. FieldChanged picks the text or the
 * date rules by field kind, while FieldEntered and FieldLeft hold the rules for Enter and for
 * losing focus. Field names are lowered once at each entry, so the names they are compared with
 * must be lower case; names passed to FieldValues may have any case. Because SetText runs the
 * written field's own rules, one edit can set off further derivations before the first returns.
 */
#include "records/rules/field_event_rules.h"

#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/rules/field_values.h"

#include <QDate>

namespace mdlRecords {

namespace {

// The number at the start of a field's text; 0 for a field the type lacks.
double number(const FieldValues &v, const QString &field)
{
    return vb::Val(v.Text(field));
}

// The whole text as a number; an empty or non-numeric text stops the rule.
double strictNumber(const FieldValues &v, const QString &field)
{
    // Text gives "" for a field the type lacks, so without this check a missing field would be
    // reported as a type mismatch.
    if (!v.Has(field))
        throw VbError(VbErr::ItemNotFound, QStringLiteral("没有字段 ") + field);
    bool ok = false;
    // Unlike number(), which takes the leading digits, this refuses trailing text: "5%" is 5 there
    // and throws here.
    const double n = v.Text(field).trimmed().toDouble(&ok);
    if (!ok)
        throw VbError(VbErr::TypeMismatch, QStringLiteral("类型不匹配：") + field);
    return n;
}

void setIfPresent(FieldValues &v, const QString &field, const QString &text)
{
    if (v.Has(field))
        v.SetText(field, text);
}

void setNumber(FieldValues &v, const QString &field, double n)
{
    setIfPresent(v, field, vb::NumText(n));
}

QDate dateOf(const QString &text)
{
    bool ok = false;
    const QDateTime d = vb::CDate(text, &ok);
    if (!ok || !d.isValid())
        throw VbError(VbErr::TypeMismatch, QStringLiteral("类型不匹配：") + text);
    return d.date();
}

void changedText(FieldValues &v, const QString &key)
{
    if (key == QLatin1String("useyears")) {
        // Years and months derive each other: 1.5 years writes 18 months, and the rule for
        // usemonths turns 18 back into 1.5.
        setNumber(v, QStringLiteral("usemonths"), number(v, key) * 12);
    } else if (key == QLatin1String("usemonths")) {
        setNumber(v, QStringLiteral("useyears"), number(v, key) / 12);
    } else if (key == QLatin1String("ssmoney1") || key == QLatin1String("ssmoney2")) {
        // Either part recomputes the sum from both fields, so an empty or missing part counts as 0
        // instead of stopping the rule.
        setNumber(v, QStringLiteral("ssmoney"), number(v, QStringLiteral("ssmoney1")) + number(v, QStringLiteral("ssmoney2")));
    } else if (key == QLatin1String("ysmoney1") || key == QLatin1String("ysmoney2")) {
        setNumber(v, QStringLiteral("ysmoney"), number(v, QStringLiteral("ysmoney1")) + number(v, QStringLiteral("ysmoney2")));
    } else if (key == QLatin1String("rkmoney") || key == QLatin1String("yufumoney")) {
        setNumber(v, QStringLiteral("YINFUMoney"), number(v, QStringLiteral("rkmoney")) - number(v, QStringLiteral("YUFUMoney")));
    } else if (key == QLatin1String("bzrate")) {
        // The rate is read strictly before anything is written, so an empty rate throws and leaves
        // bzmoney as it was.
        const double rate = strictNumber(v, key);
        const double auth = number(v, QStringLiteral("authmoney"));
        // A positive authmoney takes precedence over totalprice. With authmoney 2000, totalprice
        // 3000 and rate 5, bzmoney becomes 100; with authmoney 0 it becomes 150.
        const double base = v.Has(QStringLiteral("authmoney")) && auth > 0 ? auth : number(v, QStringLiteral("totalprice"));
        setNumber(v, QStringLiteral("bzmoney"), base * rate / 100);
    }
}

void changedDate(FieldValues &v, const QString &key)
{
    if (key == QLatin1String("begindate") || key == QLatin1String("enddate")) {
        // The check comes before the dates are parsed, so a type without GCDays never throws here
        // over an empty or half-typed date. Only one end counts: 1 March to 31 March gives 30.
        if (v.Has(QStringLiteral("GCDays")))
            v.SetText(QStringLiteral("GCDays"),
                      QString::number(DaysBetween(v.Text(QStringLiteral("begindate")), v.Text(QStringLiteral("enddate")))));
    } else if (key == QLatin1String("jhkgdate") || key == QLatin1String("jhwgdate")) {
        if (v.Has(QStringLiteral("GCDays")))
            v.SetText(QStringLiteral("GCDays"),
                      QString::number(DaysBetween(v.Text(QStringLiteral("jhkgdate")), v.Text(QStringLiteral("jhwgdate")))));
    } else if (key == QLatin1String("rzdate")) {
        setIfPresent(v, QStringLiteral("syenddate"), AddMonthsText(v.Text(key), 3));
    } else if (key == QLatin1String("birthday")) {
        // Men retire at sixty, women at fifty.
        const bool man = v.Text(QStringLiteral("sex")) == QStringLiteral("男");
        // Any sex text other than "男", an empty one included, takes the 600 months.
        if (v.Has(QStringLiteral("txdate")))
            v.SetText(QStringLiteral("txdate"), AddMonthsText(v.Text(key), man ? 720 : 600));
    } else if (key == QLatin1String("monthl") || key == QLatin1String("monthn")) {
        // Both ends count.
        if (v.Has(QStringLiteral("ZDDays")))
            v.SetText(QStringLiteral("ZDDays"),
                      QString::number(DaysBetween(v.Text(QStringLiteral("MonthL")), v.Text(QStringLiteral("MonthN"))) + 1));
    }
}

} // namespace

int OwnerPickerList(int gridType)
{
    if (gridType > 2000 && gridType < 2999)
        return 2;
    if (gridType > 3000 && gridType < 3999)
        return 3;
    // Both bounds are exclusive in each test: 4999 still gives 4247, while 5000 matches neither
    // this range nor the next and gives 0.
    if (gridType > 4000 && gridType < 5000)
        return 4247;
    if (gridType > 5000 && gridType < 7000)
        return 5011;
    if (gridType > 7000 && gridType < 7999)
        return 7;
    return 0;
}

QString AddMonthsText(const QString &date, int months)
{
    // addMonths keeps the day where it can and otherwise falls back to the month's last day: 30
    // November 2023 plus 3 months is 29 February 2024.
    return vb::DateText(dateOf(date).addMonths(months));
}

qint64 DaysBetween(const QString &from, const QString &to)
{
    // dateOf drops the time of day, so 23:00 to 01:00 on the next day counts as one day.
    return dateOf(from).daysTo(dateOf(to));
}

void FieldChanged(FieldValues &values, const QString &field, FieldKind kind)
{
    const QString key = field.toLower();
    if (kind == FieldKind::Text)
        changedText(values, key);
    else if (kind == FieldKind::Date)
        changedDate(values, key);
}

bool FieldEntered(FieldValues &v, const QString &field)
{
    const QString key = field.toLower();
    // Nothing is derived for this field; returning true only keeps the shared Enter handling from
    // running.
    if (key == QLatin1String("customercode"))
        return true;
    if (key == QLatin1String("amount") || key == QLatin1String("price")) {
        // The product is taken once before the writes, so all three targets get the same value
        // even if a write sets off other rules: 3 at 2.5 gives 7.5 in each.
        const double product = number(v, QStringLiteral("amount")) * number(v, QStringLiteral("price"));
        setNumber(v, QStringLiteral("sump"), product);
        setNumber(v, QStringLiteral("totalprice"), product);
        setNumber(v, QStringLiteral("OriginValue"), product);
        return true;
    }
    static const QStringList settlement = {QStringLiteral("bqamount"), QStringLiteral("bqprice"), QStringLiteral("cqprice1"),
                                           QStringLiteral("cqprice2"), QStringLiteral("cqamount1"), QStringLiteral("cqamount2"),
                                           QStringLiteral("sykk"),     QStringLiteral("jcf")};
    if (settlement.contains(key)) {
        auto n = [&v](const char *f) { return number(v, QString::fromLatin1(f)); };
        // The three products must be written before the total, which reads them back from the
        // fields. With products 50, 6 and 0, sykk 4 and jcf 1, sumjs becomes 53.
        setNumber(v, QStringLiteral("bqsump"), n("bqamount") * n("bqprice"));
        setNumber(v, QStringLiteral("cqje1"), n("cqamount1") * n("cqprice1"));
        setNumber(v, QStringLiteral("cqje2"), n("cqamount2") * n("cqprice2"));
        // Missing product fields count as 0.
        if (v.Has(QStringLiteral("sumjs")))
            setNumber(v, QStringLiteral("sumjs"), n("bqsump") + n("cqje1") + n("cqje2") - n("sykk") + n("jcf"));
        return true;
    }
    if (key == QLatin1String("wxdays") || key == QLatin1String("dgdays")) {
        // A plain difference that is not held at 0: 30 less 4 and 2 gives 24, but 5 less 4 and 2
        // gives -1.
        setNumber(v, QStringLiteral("cqdays"),
                  number(v, QStringLiteral("zddays")) - number(v, QStringLiteral("dgdays")) - number(v, QStringLiteral("wxdays")));
        return true;
    }
    return false;
}

QString FieldLeft(FieldValues &v, const QString &field, bool hasParentRow)
{
    const QString key = field.toLower();
    if (key == QLatin1String("jfprice")) {
        if (hasParentRow)
            setNumber(v, QStringLiteral("JFValue"), number(v, key));
    } else if (key == QLatin1String("perexec")) {
        // Both limits are accepted and an empty field reads as 0, so it passes; 100.5 is refused.
        // The field keeps its text either way.
        const double progress = number(v, key);
        if (progress < 0 || progress > 100)
            return QStringLiteral("进度描述在0到100之间，请正确输入！");
    } else if (key == QLatin1String("debitmoney") || key == QLatin1String("creditmoney")) {
        // An amount on one side clears the other; leaving an empty side changes nothing.
        if (number(v, key) != 0)
            setIfPresent(v, key == QLatin1String("debitmoney") ? QStringLiteral("creditmoney") : QStringLiteral("debitmoney"),
                         {});
    }
    return {};
}

} // namespace mdlRecords
