/*
 * Copies a line row set into a new one that is not tied to a database, adding columns M1 up to M
 * plus sizeCount and, where missing, PerJS, filled from the entry whose key is the line's ID. The
 * source is read through to its end and left there.
 */
#include "bills/engine/order_print_sizes.h"

#include "platform/db/recordset.h"

#include <QVariant>
#include <QVector>

namespace mdlJxc {

std::unique_ptr<Recordset> LinesWithSizes(Recordset &lines, const QHash<qint64, PrintSizes> &sizes, int sizeCount)
{
    QVector<Recordset::FieldInfo> fields;
    for (int i = 0; i < lines.FieldCount(); ++i)
        fields.push_back({lines.FieldName(i), lines.FieldType(i), false});
    for (int n = 1; n <= sizeCount; ++n)
        fields.push_back({QStringLiteral("M%1").arg(n), AdoType::Double, false});
    const bool hasPerJS = lines.HasField(QStringLiteral("PerJS"));
    if (!hasPerJS)
        fields.push_back({QStringLiteral("PerJS"), AdoType::Double, false});
    // With 10 source columns and sizeCount 3, M1 to M3 take indexes 10 to 12 and an added PerJS
    // takes 13.
    const int perJS = hasPerJS ? lines.FieldIndex(QStringLiteral("PerJS")) : int(fields.size()) - 1;
    QList<QVector<QVariant>> rows;
    for (lines.MoveFirst(); !lines.IsEOF(); lines.MoveNext()) {
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < lines.FieldCount(); ++i)
            row[i] = lines.Field(i);
        const auto shown = sizes.constFind(lines.Value(QStringLiteral("ID")).toLongLong());
        // A line without an entry keeps null sizes and its own PerJS; a short Amounts list leaves
        // the remaining sizes null.
        if (shown != sizes.constEnd()) {
            for (int n = 0; n < sizeCount && n < shown->Amounts.size(); ++n)
                row[lines.FieldCount() + n] = shown->Amounts.at(n);
            row[perJS] = shown->PerJS;
        }
        rows.push_back(std::move(row));
    }
    return std::make_unique<Recordset>(nullptr, QString(), QString(), std::move(fields), std::move(rows));
}

} // namespace mdlJxc
