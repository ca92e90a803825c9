#pragma once
// A WHERE condition with its values: a run of pieces each beginning with " and ", with "?"
// placeholders, and the values bound to them in order. Loaders append it to their own SQL and
// parameters, so that nothing a user typed becomes SQL text.

#include <QString>
#include <QVariant>

struct SqlCondition
{
    QString Text;
    QVariantList Values;

    bool IsEmpty() const { return Text.trimmed().isEmpty(); }
    // Appends " and " + piece with its values.
    void Add(const QString &piece, const QVariantList &values = {})
    {
        Text += QStringLiteral(" and ") + piece;
        Values += values;
    }
    void Append(const SqlCondition &other)
    {
        Text += other.Text;
        Values += other.Values;
    }
    // A condition piece written with or without its leading "and", without it.
    static QString WithoutLeadingAnd(const QString &text)
    {
        const QString t = text.trimmed();
        if (t.startsWith(QLatin1String("and "), Qt::CaseInsensitive))
            return t.mid(4).trimmed();
        return t;
    }
};
