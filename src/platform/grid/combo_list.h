#pragma once
// A column's drop-down list as the grid layer writes it: items separated by "|"; an item
// "#value;text" stores the value in the cell and shows the text; a list that begins with "|" lets
// the user type as well as pick; the list "..." is no list but a button in the cell.

#include <QList>
#include <QString>
#include <QStringView>

class ComboList
{
public:
    struct Item {
        QString value; // what the cell holds
        QString text;  // what the list and the cell show
        bool coded = false;
    };

    ComboList() = default;
    explicit ComboList(const QString &source);

    const QString &Source() const { return mSource; }
    bool IsEmpty() const { return mItems.isEmpty() && !mButton; }
    // "...": the cell shows a button that raises the grid's CellButtonClick.
    bool IsButton() const { return mButton; }
    // A leading "|": the drop-down also takes typed text.
    bool IsEditable() const { return mEditable; }
    bool HasCodes() const { return mCoded; }
    const QList<Item> &Items() const { return mItems; }

    // The text shown for a stored value: the item's text for a coded item, else the value itself.
    QString TextOf(QStringView value) const;
    // The value stored for a text picked or typed: a coded item's value, else the text itself.
    QString ValueOf(QStringView text) const;
    // Index of the item holding this value, -1 when none.
    int IndexOfValue(QStringView value) const;

private:
    QString mSource;
    QList<Item> mItems;
    bool mButton = false;
    bool mEditable = false;
    bool mCoded = false;
};
