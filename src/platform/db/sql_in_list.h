#pragma once
// A list of values for "column IN (…)": the values travel bound, never as SQL text, in runs short
// enough for one statement on either engine. A statement per run appends the run's marks.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct SqlInList
{
    QString Marks;       // "?,?,…", one mark per value
    QVariantList Values; // the values bound to the marks, in order

    // `values` in runs of at most `runSize` (at least 1), in their order; none for no values.
    static std::vector<SqlInList> Runs(const QStringList &values, qsizetype runSize = 500);
};
