/*
 * Builds the text of a list of bound rows and the NULL values that fill it up to a power of two.
 */
#include "platform/db/value_rows.h"

namespace ValueLists {

QString ValueRows(qsizetype rows, const QStringList &types)
{
    QStringList cells;
    for (const QString &t : types)
        cells << QStringLiteral("CAST(? AS %1)").arg(t);
    const QString row = QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList all;
    for (qsizetype i = 0; i < rows; ++i)
        all << row;
    return all.join(QStringLiteral(", "));
}

qsizetype PaddedRows(qsizetype rows)
{
    // Doubles from 1, so 5 rows give 8, 8 stay 8, and 0 still give 1.
    qsizetype padded = 1;
    while (padded < rows)
        padded *= 2;
    return padded;
}

void PadRows(QVariantList &params, qsizetype rows, int columns)
{
    for (qsizetype i = rows; i < PaddedRows(rows); ++i)
        for (int c = 0; c < columns; ++c)
            params << QVariant();
}

} // namespace ValueLists
