/*
 * Splits the table list of data clearing into groups, and a group into its table names.
 */
#include "admin/table_groups.h"

vb::OrderedDict<clsCalcParm> ParseTableGroups(const QString &tableList)
{
    vb::OrderedDict<clsCalcParm> groups;
    const QStringList pieces = tableList.split(QLatin1Char(';'));
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        clsCalcParm group;
        group.name = colon < 0 ? QString() : piece.left(colon);
        // Without a colon the index is -1, so mid(0) takes the whole piece; "Bill:A|B" gives
        // "A|B".
        group.Func = piece.mid(colon + 1);
        groups.Add(QStringLiteral("K%1").arg(i), group);
    }
    return groups;
}

QStringList GroupTableNames(const QString &func)
{
    return func.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
