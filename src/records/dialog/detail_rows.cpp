/*
 * Brings the stored detail rows of one master record into line with the rows of a grid.
 * SaveDetailRows first matches grid keys to table columns, then reads the IDs already stored, and
 * sorts each grid row into update, insert or skip. Stored IDs that no row claimed are deleted at
 * the end. DetailCellValue turns each cell text into a value of the column's kind. Failures travel
 * as VbError to a single handler, and the transaction belongs to the caller.
 */
#include "records/dialog/detail_rows.h"

#include "core/field_kinds.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QDateTime>
#include <QSet>

namespace mdlRecords {

// GetOrderKind reduces the ADO type to a few kinds. A number text "12.5kg" stores 12.5, while an
// empty one stores a typed Null instead of 0. A text that is no date also becomes a typed Null.
QVariant DetailCellValue(const QString &text, int adoType)
{
    switch (mdlDoc::GetOrderKind(adoType)) {
    case 1:
        if (text.trimmed().isEmpty())
            return QVariant(QMetaType::fromType<double>());
        return vb::Val(text);
    case 2: {
        bool ok = false;
        const QDateTime d = vb::CDate(text, &ok);
        if (!ok || !d.isValid())
            return QVariant(QMetaType::fromType<QDateTime>());
        return d;
    }
    case 3:
        return int(mdlDoc::StrToBool(text));
    default:
        return text;
    }
}

bool SaveDetailRows(DbTool &db, const QString &table, const QString &relField, qint64 masterID,
                    const DetailRows &rows, QVector<qint64> &savedIDs, QString &error)
{
    savedIDs.fill(0, rows.Cells.size());
    try {
        const SqlName tableName = SqlName::Checked(table);
        const SqlName relName = SqlName::Checked(relField);
        // The grid columns the table has, by the table's own spelling; ID and the relation column
        // are written here, never from the grid.
        const QStringList columns = db.Columns(table);
        if (columns.isEmpty())
            throw VbError(VbErr::DbFailure, QStringLiteral("明细表不存在：") + table);
        QVector<int> gridIndex;
        QStringList stored;
        QList<SqlName> storedNames;
        QVector<int> types;
        // Keys are matched without regard to case, and a key without a column in the table is
        // dropped. When two grid columns carry the same key, the first one supplies the value.
        for (int k = 0; k < rows.Keys.size(); ++k) {
            const QString &key = rows.Keys.at(k);
            if (key.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                || key.compare(relField, Qt::CaseInsensitive) == 0)
                continue;
            for (const QString &c : columns) {
                if (c.compare(key, Qt::CaseInsensitive) == 0 && !stored.contains(c, Qt::CaseInsensitive)) {
                    storedNames.append(SqlName::Checked(c));
                    gridIndex.append(k);
                    stored.append(c);
                    types.append(db.ColumnType(table, c));
                    break;
                }
            }
        }

        // The IDs stored before this save decide between update and insert, and later which rows
        // to delete.
        QSet<qint64> existing;
        {
            auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT ID FROM %1 WHERE %2 = ?"), {tableName, relName}), {masterID});
            if (!rs)
                throw VbError(VbErr::DbFailure, db.LastError());
            for (bool more = rs->MoveFirst(); more && !rs->IsEOF(); more = rs->MoveNext())
                existing.insert(rs->Value(QStringLiteral("ID")).toLongLong());
        }

        // For table T, relation PID and columns A and B this gives "UPDATE T SET A = ?, B = ?
        // WHERE ID = ? AND PID = ?" and "INSERT INTO T (ID, PID, A, B) VALUES (?, ?, ?, ?)". The
        // parameter lists below must keep this order.
        QString sets;
        QString names = SqlName::Fill(QStringLiteral("ID, %1"), {relName});
        QString marks = QStringLiteral("?, ?");
        for (const SqlName &c : std::as_const(storedNames)) {
            sets += SqlName::Fill((sets.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("%1 = ?"), {c});
            names += SqlName::Fill(QStringLiteral(", %1"), {c});
            marks += QStringLiteral(", ?");
        }
        const QString update = SqlName::Fill(QStringLiteral("UPDATE %1 SET "), {tableName}) + sets +
                               SqlName::Fill(QStringLiteral(" WHERE ID = ? AND %1 = ?"), {relName});
        const QString insert = SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {tableName}) + names + QStringLiteral(") VALUES (") +
                               marks + QLatin1Char(')');

        QSet<qint64> kept;
        for (int r = 0; r < rows.Cells.size(); ++r) {
            const QStringList &cells = rows.Cells.at(r);
            QVariantList values;
            bool allEmpty = true;
            for (int i = 0; i < stored.size(); ++i) {
                // A row shorter than the key list reads as empty text for the cells it lacks.
                const QString text = cells.value(gridIndex.at(i));
                if (!text.trimmed().isEmpty())
                    allEmpty = false;
                values.append(DetailCellValue(text, types.at(i)));
            }
            // A stored row whose cells were all emptied is not put into kept, so the loop at the
            // end deletes it.
            if (allEmpty)
                continue;
            const qint64 id = rows.IDs.value(r);
            // An ID counts once: if two rows both carry ID 7, the first updates it and the second
            // is inserted under a new ID. An ID that belongs to another master is also inserted as
            // new.
            if (id > 0 && existing.contains(id) && !kept.contains(id)) {
                if (!stored.isEmpty()) {
                    QVariantList params = values;
                    params << id << masterID;
                    if (!db.Execute(update, params))
                        throw VbError(VbErr::DbFailure, db.LastError());
                }
                kept.insert(id);
                savedIDs[r] = id;
                continue;
            }
            const qint64 newID = mdlIndex::GetNewID(db, table);
            QVariantList params{newID, masterID};
            params += values;
            if (!db.Execute(insert, params))
                throw VbError(VbErr::DbFailure, db.LastError());
            savedIDs[r] = newID;
        }
        // With 5, 6 and 7 stored and 5 and 7 kept, row 6 is deleted.
        for (const qint64 id : std::as_const(existing)) {
            if (kept.contains(id))
                continue;
            if (!db.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ? AND %2 = ?"), {tableName, relName}), {id, masterID}))
                throw VbError(VbErr::DbFailure, db.LastError());
        }
        return true;
    } catch (const VbError &e) {
        error = e.Text;
        // The IDs gathered so far belong to statements the caller will roll back, so they are
        // reset to 0.
        savedIDs.fill(0, rows.Cells.size());
        return false;
    }
}

} // namespace mdlRecords
