/*
 * Turns lists of values into "?" marks with the values to bind to them, keeping both in the same
 * order and number.
 */
#include "platform/db/sql_in_list.h"

#include <algorithm>

std::vector<SqlInList> SqlInList::Runs(const QStringList &values, qsizetype runSize)
{
    // A run size of 0 would keep the loop from ever advancing. With 500, a list of 1200 values
    // gives runs of 500, 500 and 200.
    runSize = std::max<qsizetype>(runSize, 1);
    std::vector<SqlInList> runs;
    for (qsizetype first = 0; first < values.size(); first += runSize) {
        SqlInList run;
        const QStringList part = values.mid(first, runSize);
        run.Marks = QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','));
        for (const QString &value : part)
            run.Values << value;
        runs.push_back(std::move(run));
    }
    return runs;
}

SqlInList SqlInList::WholeNumbers(const QString &commaList, bool *allWhole)
{
    QList<qint64> ids;
    bool all = true;
    // "3, x,,12" gives 3 and 12 with all false: the blank entry is skipped without counting
    // against it, "x" is not.
    for (const QString &entry : commaList.split(QLatin1Char(','))) {
        const QString text = entry.trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok)
            ids << id;
        else
            all = false;
    }
    if (allWhole)
        *allWhole = all;
    return WholeNumbers(ids);
}

SqlInList SqlInList::WholeNumbers(const QList<qint64> &ids)
{
    SqlInList list;
    list.Marks = QStringList(ids.size(), QStringLiteral("?")).join(QLatin1Char(','));
    for (const qint64 id : ids)
        list.Values << id;
    return list;
}
