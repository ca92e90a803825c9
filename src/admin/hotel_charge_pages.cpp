/*
 * Builds the two charging pages from one table of nine settings and moves their texts between a
 * string list and the boxes. The position in the list, the index in txtJF and the row of kSettings
 * are the same number throughout, so a setting can't be moved in one of them alone.
 */
#include "admin/hotel_charge_pages.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QWidget>

namespace {

struct Setting {
    const char16_t *label;
    const char16_t *usual;
};

constexpr Setting kSettings[9]{
    {u"开房超过此时刻按新一天计费：", u"06:00"},
    {u"退房超过此时刻加收半天：", u"12:00"},
    {u"退房超过此时刻加收全天：", u"18:00"},
    {u"以上时刻的宽限分钟数：", u"30"},
    {u"钟点房最少计费小时数：", u"1"},
    {u"钟点房超过此小时数按全天计费：", u"5"},
    {u"钟点房超过此时刻按全天计费：", u"00:00"},
    {u"钟点计费的宽限分钟数：", u"5"},
    {u"退房后清洁分钟数（之后转为可供）：", u"20"},
};

} // namespace

HotelChargePages::HotelChargePages(QWidget *owner) : QObject(owner)
{
    mDay = new QWidget(owner);
    mDay->setObjectName(QStringLiteral("pageDayCharging"));
    mHour = new QWidget(owner);
    mHour->setObjectName(QStringLiteral("pageHourCharging"));
    auto *day = new QFormLayout(mDay);
    auto *hour = new QFormLayout(mHour);
    for (int i = 0; i < 9; ++i) {
        // Settings 4 to 7 go to the hourly page; 8 fails the test and lands on the day page, below
        // 0 to 3.
        QWidget *page = i >= 4 && i <= 7 ? mHour : mDay;
        auto *box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("txtJF%1").arg(i));
        box->setPlaceholderText(QString::fromUtf16(kSettings[i].usual));
        box->setMaximumWidth(120);
        txtJF[std::size_t(i)] = box;
        (page == mHour ? hour : day)->addRow(QString::fromUtf16(kSettings[i].label), box);
    }
}

void HotelChargePages::Show(const QStringList &texts)
{
    // value(i) gives an empty text past the end of a short list, and the box then shows its
    // placeholder.
    for (int i = 0; i < 9; ++i)
        txtJF[std::size_t(i)]->setText(texts.value(i));
}

QStringList HotelChargePages::Taken(const QStringList &stored) const
{
    QStringList texts = stored;
    // Padding to 11 makes the indexed writes below valid for a short list: 4 stored texts become
    // 11, with 9 and 10 empty.
    while (texts.size() < 11)
        texts << QString();
    for (int i = 0; i < 9; ++i)
        texts[i] = txtJF[std::size_t(i)]->text().trimmed();
    return texts;
}
