#pragma once
// The options window's two charging pages of the front-desk editions: "全天计费" (settings 0 to 3
// and the cleaning minutes 8) and "钟点计费" (4 to 7), one text box txtJF0 … txtJF8 per setting.
// The boxes show the stored settings; the usual values stand in them greyed while they are empty.

#include <QObject>
#include <QStringList>

#include <array>

class QLineEdit;
class QWidget;

class HotelChargePages : public QObject
{
    Q_OBJECT
public:
    explicit HotelChargePages(QWidget *owner);

    QWidget *DayPage() const { return mDay; }
    QWidget *HourPage() const { return mHour; }
    QLineEdit *Box(int i) const { return txtJF.at(std::size_t(i)); }

    // The stored settings into the boxes, and the boxes over the stored ones (9 and 10 kept).
    void Show(const QStringList &texts);
    QStringList Taken(const QStringList &stored) const;

private:
    QWidget *mDay = nullptr;
    QWidget *mHour = nullptr;
    std::array<QLineEdit *, 9> txtJF{};
};
