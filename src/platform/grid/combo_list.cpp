/*
 * Parses a drop-down list's source text once, in the constructor, into items and flags. The
 * lookups scan the items in order, so the first of several equal entries wins.
 */
#include "platform/grid/combo_list.h"

ComboList::ComboList(const QString &source) : mSource(source)
{
    if (source.isEmpty())
        return;
    if (source == QLatin1String("...")) {
        mButton = true;
        return;
    }
    mEditable = source.startsWith(QLatin1Char('|'));
    QStringView rest(source);
    if (mEditable)
        rest = rest.mid(1);
    // A closing "|" ends the list; it adds no empty item.
    if (rest.endsWith(QLatin1Char('|')))
        rest.chop(1);
    if (rest.isEmpty())
        return;
    for (QStringView piece : rest.split(QLatin1Char('|'))) {
        Item item;
        const qsizetype semi = piece.indexOf(QLatin1Char(';'));
        // The semicolon must follow the "#": "#1;Yes" stores 1 and shows Yes, while "#1" alone is
        // a plain item whose value and text are both "#1".
        if (piece.startsWith(QLatin1Char('#')) && semi > 0) {
            item.value = piece.mid(1, semi - 1).toString();
            item.text = piece.mid(semi + 1).toString();
            item.coded = true;
            mCoded = true;
        } else {
            item.value = piece.toString();
            item.text = item.value;
        }
        mItems.append(item);
    }
}

int ComboList::IndexOfValue(QStringView value) const
{
    for (int i = 0; i < mItems.size(); ++i)
        if (mItems.at(i).value == value)
            return i;
    return -1;
}

QString ComboList::TextOf(QStringView value) const
{
    if (mCoded) {
        const int i = IndexOfValue(value);
        if (i >= 0)
            return mItems.at(i).text;
    }
    // A value that no item holds is shown as it stands, not as an empty text.
    return value.toString();
}

QString ComboList::ValueOf(QStringView text) const
{
    for (const Item &item : mItems)
        if (item.text == text)
            return item.value;
    return text.toString();
}
