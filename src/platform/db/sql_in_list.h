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

    bool IsEmpty() const { return Values.isEmpty(); }

    // `values` in runs of at most `runSize` (at least 1), in their order; none for no values.
    static std::vector<SqlInList> Runs(const QStringList &values, qsizetype runSize = 500);

    // The whole numbers of a comma list of IDs ("3, 7,12": a group and its sub-groups, the
    // groups a user may see, an edition's index), in order and in one run, each bound as a
    // number so that both engines compare it with a number column. An entry that is not a whole
    // number (or lies outside 64 bits) is left out; `allWhole`, when given, tells whether every
    // entry that is not blank was one.
    static SqlInList WholeNumbers(const QString &commaList, bool *allWhole = nullptr);
    // The same for IDs the program already holds as numbers.
    static SqlInList WholeNumbers(const QList<qint64> &ids);
};
