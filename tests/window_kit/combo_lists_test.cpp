/*
 * Checks the functions that fill combo boxes with date presets, font sizes and font names, and the
 * one that turns a chosen preset into the values of two date pickers. The ranges are computed from
 * the program clock, which the date test freezes so that the expected bounds are constants. Each
 * test builds its own widgets, so the tests do not depend on their order.
 */
#include "window_kit/combo_lists.h"

#include "platform/sys/clock.h"
#include "platform/sys/vb_error.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(ComboLists, DatePresetList)
{
    QComboBox combo;
    mdlSystem::LoadDateRangeList(&combo);
    ASSERT_EQ(combo.count(), 4);
    const char *texts[] = {"所有", "本年至今", "本月至今", "自定义"};
    // 所有 and 自定义 both carry 0, so the item data alone cannot tell these two apart.
    const int values[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(combo.itemText(i), QString::fromUtf8(texts[i]));
        EXPECT_EQ(combo.itemData(i).toInt(), values[i]);
    }
}

TEST(ComboLists, DatePickersFollowTheComboAtTheProgramClock)
{
    vb::FixedClock clock(at("2024-05-15 10:20:30"));
    QComboBox combo;
    mdlSystem::LoadDateRangeList(&combo);
    QDateTimeEdit from, to;
    // The range ends at the last second of today, not at the clock's 10:20:30.
    combo.setCurrentIndex(2); // 本月至今
    mdlSystem::GetDateRange(&combo, &from, &to);
    EXPECT_EQ(from.dateTime(), at("2024-05-01 00:00:00"));
    EXPECT_EQ(to.dateTime(), at("2024-05-15 23:59:59"));

    // Without an accounting period of its own the current month stands for it.
    combo.addItem(QStringLiteral("会计上期"));
    // The new item follows the four presets and has no item data, so its caption decides the
    // range: from May, the previous month is 1 to 30 April.
    combo.setCurrentIndex(4);
    mdlSystem::GetDateRange(&combo, &from, &to);
    EXPECT_EQ(from.dateTime(), at("2024-04-01 00:00:00"));
    EXPECT_EQ(to.dateTime(), at("2024-04-30 23:59:59"));

    combo.setEditable(true);
    combo.setEditText(QStringLiteral("随便"));
    EXPECT_THROW(mdlSystem::GetDateRange(&combo, &from, &to), VbError);
    EXPECT_EQ(from.dateTime(), at("2024-04-01 00:00:00")); // neither picker set
}

TEST(ComboLists, FontSizes)
{
    QComboBox combo;
    mdlSystem::LoadFontSizes(&combo);
    ASSERT_EQ(combo.count(), 30);
    EXPECT_EQ(combo.currentIndex(), 11);
    EXPECT_EQ(combo.currentText(), QStringLiteral("小五"));
    EXPECT_EQ(combo.currentData().toInt(), 36);

    // The numbered sizes start at index 14 and store four times their number, so "8" gives 32.
    // Named and numbered sizes can share a value: 小五 and "9" both hold 36.
    const struct {
        int index;
        const char *text;
        int value;
    } cases[] = {{0, "初号", 168}, {2, "一号", 105}, {4, "二号", 87}, {6, "三号", 63}, {8, "四号", 57},
                 {13, "小六", 27}, {14, "8", 32},   {15, "9", 36},   {16, "10", 40},  {29, "36", 144}};
    for (const auto &c : cases) {
        EXPECT_EQ(combo.itemText(c.index), QString::fromUtf8(c.text)) << c.index;
        EXPECT_EQ(combo.itemData(c.index).toInt(), c.value) << c.index;
    }
}

TEST(ComboLists, FontNames)
{
    QComboBox combo;
    // Editable, so the box can show 宋体 even where that family is not installed.
    combo.setEditable(true);
    mdlSystem::LoadFontNames(&combo);
    EXPECT_EQ(combo.count(), QFontDatabase::families().size());
    EXPECT_EQ(combo.currentText(), QStringLiteral("宋体"));
}

} // namespace
