#include "platform/db/sql_in_list.h"

#include <algorithm>

std::vector<SqlInList> SqlInList::Runs(const QStringList &values, qsizetype runSize)
{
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
