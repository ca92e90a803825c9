#pragma once
// The cells of a PostgreSQL result written straight into a grid's row as the grid shows them,
// without making each value first: the server gives every value as a text, and for the common
// kinds that text already is, or cheaply becomes, the cell's text.

#include <QVariant>
#include <QVector>

#include <unordered_map>
#include <vector>

struct pg_result;

namespace cellrow {
struct RowWriter;
}

class PgCellText
{
public:
    // Over `result`, which outlives it.
    explicit PgCellText(const pg_result *result);

    int Rows() const;
    // The value of a cell as PgDirect::Value reads it and DbTool::ReadStored hands it over.
    QVariant Value(int row, int column) const;
    // Writes into `out` the text mdlGridEx::CellText gives Value(row, column) and answers true:
    // for texts, whole numbers, numbers, flags, days and moments of the local time away from its
    // clock changes. Answers false, nothing written, for every other kind or form (a moment with
    // fractions of a second or near a clock change, a number written otherwise than in plain
    // digits), which the caller converts from Value.
    bool Write(int row, int column, cellrow::RowWriter &out);

private:
    enum class Kind { Text, Whole, Number, Flag, Day, Moment, Other };
    // Whether a moment of `year`'s day `dayOfYear` (from 0) lies within two days of a change of
    // the local clock, where the local time may skip the written time and the cell text differs.
    bool nearClockChange(int year, int dayOfYear);

    const pg_result *mResult;
    std::vector<Kind> mKinds;
    QVector<int> mAdoTypes;
    // By year, one mark a day (and the last year asked, as rows come in order of date).
    std::unordered_map<int, std::vector<bool>> mClockChanges;
    int mLastYear = 0;
    const std::vector<bool> *mLastDays = nullptr;
};
