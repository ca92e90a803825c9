#pragma once
// The texts of one grid row, kept in a single QString so that a row costs one allocation however
// many columns it has. A null QString is a row whose cells are all empty.
//
// Layout of a non-null buffer:
//   [0]              format: 0 = cell ends held in one QChar each (rows up to 65535 characters),
//                            1 = cell ends held in two QChars each (low half, high half)
//   [1 .. header)    the end offset of each cell, counted from the start of the character area
//   [header .. )     the characters of all cells back to back
// The caller knows the column count; every function takes it.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace cellrow {

// The text of one cell (a view into the buffer; empty for a null buffer).
QStringView Cell(const QString &buf, int cols, int col);

// Replaces one cell. The buffer grows by doubling, so filling a row cell by cell stays linear.
void SetCell(QString &buf, int cols, int col, QStringView text);

// Gives back spare room beyond a quarter of the row.
void Squeeze(QString &buf);

// A buffer holding `cells` from column `first` on (other columns empty), allocated to size.
QString Build(int cols, int first, const QStringList &cells);

// A row written cell after cell and then made into the buffer Build gives for the same texts, so
// that a loader appends each value's characters without a text of its own for each cell. Reused
// from row to row, it keeps its room.
struct RowWriter {
    QString chars; // every cell's characters back to back
    QVarLengthArray<qsizetype, 64> ends;
    void Clear()
    {
        chars.truncate(0);
        ends.clear();
    }
    void Add(QStringView text)
    {
        chars.append(text);
        ends.append(chars.size());
    }
    void AddLatin1(const char *text, qsizetype size)
    {
        chars.append(QLatin1String(text, size));
        ends.append(chars.size());
    }
    // UTF-8 bytes decoded straight into the row, as QString::fromUtf8 decodes them (a broken
    // sequence becomes U+FFFD, a byte order mark at the start is left out).
    void AddUtf8(const char *text, qsizetype size);
    // The row of `cols` cells; cells not added are empty.
    QString Take(int cols) const;
};

// Every cell in order (empty texts for a null buffer).
QStringList Split(const QString &buf, int cols);

// Column changes rebuild the row.
void InsertColumns(QString &buf, int cols, int at, int count);
void RemoveColumns(QString &buf, int cols, int at, int count);
void MoveColumn(QString &buf, int cols, int from, int to);

// Total characters of all cells.
qsizetype TextLength(const QString &buf, int cols);

} // namespace cellrow
