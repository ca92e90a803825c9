/*
 * Keeps a line's values as a list searched from the front through indexOf, which the look-ups and
 * SetText share.
 */
#include "bills/model/keyed_line.h"

void KeyedLine::Append(const QString &key, const QString &text)
{
    // Duplicates are not checked: a second value under the same key is stored, but look-ups keep
    // finding the first.
    mValues.push_back({key, text});
}

int KeyedLine::indexOf(QStringView key) const
{
    for (std::size_t i = 0; i < mValues.size(); ++i)
        if (QStringView(mValues[i].Key).compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool KeyedLine::Has(QStringView key) const
{
    return indexOf(key) >= 0;
}

QString KeyedLine::Text(QStringView key) const
{
    const int i = indexOf(key);
    return i < 0 ? QString() : mValues[std::size_t(i)].Text;
}

bool KeyedLine::SetText(QStringView key, const QString &text)
{
    const int i = indexOf(key);
    if (i < 0)
        return false;
    mValues[std::size_t(i)].Text = text;
    return true;
}

bool KeyedLine::IsBlank() const
{
    for (const Value &value : mValues)
        if (!value.Text.trimmed().isEmpty())
            return false;
    return true;
}
