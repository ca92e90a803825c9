/*
 * Fills combo boxes with fixed choices and turns a chosen date preset into two picker values. The
 * loaders append to what the combo already holds and do nothing without one, so a second call
 * doubles the entries. The range function goes by the combo's text, not its item data, because two
 * presets share the data 0.
 */
#include "window_kit/combo_lists.h"

#include "core/date_presets.h"
#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>

namespace mdlSystem {

void LoadDateRangeList(QComboBox *combo)
{
    if (!combo)
        return;
    combo->addItem(QStringLiteral("所有"), 0);
    combo->addItem(QStringLiteral("本年至今"), 1);
    combo->addItem(QStringLiteral("本月至今"), 2);
    combo->addItem(QStringLiteral("自定义"), 0);
}

void GetDateRange(QComboBox *combo, QDateTimeEdit *start, QDateTimeEdit *end, int accYear, int accPeriod)
{
    if (!combo || !start || !end)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
    const QDateTime now = vb::Clock::Now();
    QDateTime from, until;
    DateRangeOf(combo->currentText(), now, accYear ? accYear : now.date().year(),
                accPeriod ? accPeriod : now.date().month(), &from, &until);
    // Both pickers are set only after the range is worked out, so an exception leaves them as they
    // were.
    start->setDateTime(from);
    end->setDateTime(until);
}

void LoadFontNames(QComboBox *combo)
{
    if (!combo)
        return;
    combo->addItems(QFontDatabase::families());
    combo->setCurrentText(QStringLiteral("宋体"));
}

void LoadFontSizes(QComboBox *combo)
{
    if (!combo)
        return;
    // The Chinese size names stand for multiples of 0.75 pt, so the values are quarter points.
    static const struct {
        const char16_t *text;
        int quarterPoints;
    } named[] = {
        {u"初号", 168}, {u"小初", 144}, {u"一号", 105}, {u"小一", 96}, {u"二号", 87},
        {u"小二", 72},  {u"三号", 63},  {u"小三", 60},  {u"四号", 57}, {u"小四", 48},
        {u"五号", 42},  {u"小五", 36},  {u"六号", 30},  {u"小六", 27},
    };
    for (const auto &size : named)
        combo->addItem(QString::fromUtf16(size.text), size.quarterPoints);
    combo->addItem(QStringLiteral("8"), 32);
    combo->addItem(QStringLiteral("9"), 36);
    for (int points = 10; points <= 36; points += 2)
        combo->addItem(QString::number(points), points * 4);
    // Counting from 0, index 11 is "小五" (36 quarter points, 9 pt), provided the combo was empty
    // before and the table keeps its order.
    combo->setCurrentIndex(11);
}

} // namespace mdlSystem
