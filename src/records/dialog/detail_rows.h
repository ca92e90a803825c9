#pragma once
// The detail rows of a record: the rows of a second table that carry the master record's ID in a
// relation column. The record dialog hands them over as the texts its grid shows; they are stored
// by column kind, and rows keep their IDs from one save to the next.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbTool;

namespace mdlRecords {

struct DetailRows
{
    QStringList Keys;           // column keys of the grid, in grid order
    QVector<QStringList> Cells; // one entry per grid row: the cell texts in key order
    QVector<qint64> IDs;        // the row's stored ID, 0 for a row not stored yet
    QVector<int> GridRows;      // the grid row each entry came from
};

// The value a cell text stores in a column of ADO type `adoType`: text as it is; a number as the
// leading number of the text (Null for an empty text); a date when the text is one (else Null); a
// truth value as mdlDoc::StrToBool.
QVariant DetailCellValue(const QString &text, int adoType);

// Writes `rows` as the detail rows of master `masterID` in `table` (relation column `relField`) on
// `db`, which runs the caller's transaction: a row with an ID among the master's stored rows is
// updated, any other row inserted with a new ID, stored rows no longer listed are deleted, and a
// row whose stored cells are all empty is skipped. `savedIDs` receives each grid row's ID (0 for
// a skipped row). False with the reason in `error` when a statement fails or a name is not a
// plain identifier; the caller rolls back.
bool SaveDetailRows(DbTool &db, const QString &table, const QString &relField, qint64 masterID,
                    const DetailRows &rows, QVector<qint64> &savedIDs, QString &error);

} // namespace mdlRecords
