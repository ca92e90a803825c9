#pragma once
// One line of a bill whose lines are not goods (a fee, settlement or voucher line, a room of a
// hospitality bill) as the bill edits, stores and prints it: its values by the key of the column
// that shows them, in column order, and the fee line it carries, if any.

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class clsFee;

class KeyedLine
{
public:
    struct Value
    {
        QString Key;
        QString Text;
    };

    // The fee or settlement line of the row; null for voucher lines and for a fee row that holds
    // none yet.
    std::shared_ptr<clsFee> Fee;

    const std::vector<Value> &Values() const { return mValues; }
    void Append(const QString &key, const QString &text);

    // The first value whose key equals `key` without regard to case.
    bool Has(QStringView key) const;
    // Its text; "" when the line has no such key.
    QString Text(QStringView key) const;
    // Sets the text of that value; false (nothing changed) when the line has no such key.
    bool SetText(QStringView key, const QString &text);

    // True when every value is empty or blank.
    bool IsBlank() const;

private:
    // The index of the first value whose key equals `key` without regard to case; -1 when none.
    int indexOf(QStringView key) const;
    std::vector<Value> mValues;
};

using KeyedLines = std::vector<KeyedLine>;
