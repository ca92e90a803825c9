#pragma once
// One row of a stored query as DbTool::ReadStoredRows hands it over: on SQLite its values, on a
// server the result's row, whose cells can be written into a grid row without making each value.

#include "platform/db/pg_cell_text.h"

#include <QVariant>
#include <QVector>

class StoredRow
{
public:
    explicit StoredRow(const QVector<QVariant> &values) : mValues(&values) {}
    StoredRow(PgCellText &cells, int row) : mCells(&cells), mRow(row) {}

    // The row's values, as ReadStored hands them over, when the engine gave them as values;
    // null on a server.
    const QVector<QVariant> *Values() const { return mValues; }
    // On a server: the value of `field`, as ReadStored hands it over.
    QVariant Value(int field) const { return mValues ? mValues->value(field) : mCells->Value(mRow, field); }
    // On a server: writes the text mdlGridEx::CellText gives Value(field) into `out` and answers
    // true, or answers false, nothing written, for what the caller converts from Value
    // (PgCellText::Write). False with the values at hand.
    bool WriteShown(int field, cellrow::RowWriter &out) const { return mCells && mCells->Write(mRow, field, out); }

private:
    const QVector<QVariant> *mValues = nullptr;
    PgCellText *mCells = nullptr;
    int mRow = 0;
};
