#pragma once
// A report sheet: the template a ".tab" file holds, and the filled report made from it.
//
// Cells are addressed (row, column) from 1. Besides cells the sheet carries column widths and
// row heights (pixels at 96 dpi), merged blocks, the page zones (fixed header rows repeated at
// the top of every page, rows of the detail zone per page, pre-footer and footer rows repeated
// at the bottom of every page) and the paper. A filled sheet also remembers which rows came from
// which detail record, so per-page subtotals can be printed.

#include "platform/report/rpt_cell.h"
#include "platform/report/rpt_range.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace rpt {

struct RptPage
{
    QString paper = QStringLiteral("A4"); // A4, A5, B5, Letter
    bool landscape = false;
    double margins[4] = {15, 15, 15, 15}; // millimetres: left, top, right, bottom
};

class RptSheet
{
public:
    RptSheet(int rows = 0, int cols = 0);

    int Rows() const { return mRows; }
    int Cols() const { return mCols; }
    // Growing adds empty cells; shrinking drops the cells and merges outside.
    void SetRows(int rows);
    void SetCols(int cols);
    bool valid(int r, int c) const { return r >= 1 && c >= 1 && r <= mRows && c <= mCols; }

    // Out-of-range reads give an empty cell; out-of-range writes do nothing.
    const RptCell &cell(int r, int c) const;
    RptCell *cellAt(int r, int c);
    QString Text(int r, int c) const { return cell(r, c).text; }
    void SetText(int r, int c, const QString &text);
    QString UserText(int r, int c) const { return cell(r, c).userText; }
    void SetUserText(int r, int c, const QString &text);
    double UserNumber(int r, int c) const { return cell(r, c).userNumber; }
    void SetUserNumber(const RptRange &range, double value);

    int ColWidth(int c) const;
    void SetColWidth(int c, int pixels);
    int RowHeight(int r) const;
    void SetRowHeight(int r, int pixels);
    static constexpr int DefaultColWidth = 72;
    static constexpr int DefaultRowHeight = 22;

    // ---- merged blocks ----
    const QList<RptRange> &Merges() const { return mMerges; }
    // Merges the block; merges it overlaps are dropped first. A single cell merges nothing.
    void Merge(const RptRange &range);
    // Drops every merge that overlaps the block.
    void Unmerge(const RptRange &range);
    // The merge that holds the cell, or nullptr.
    const RptRange *MergeAt(int r, int c) const;

    // ---- structure ----
    void InsertRows(int at, int count);
    void DeleteRows(int at, int count);
    void InsertCols(int at, int count);
    void DeleteCols(int at, int count);
    // Empties the texts of the block (styles stay).
    void ClearText(const RptRange &range);

    // ---- styles and borders ----
    // Calls `change` on the style of every cell of the block.
    template <class F> void EditStyle(const RptRange &range, F change)
    {
        const RptRange b = clamp(range);
        for (int r = b.r1; r <= b.r2; ++r)
            for (int c = b.c1; c <= b.c2; ++c)
                change(cellAt(r, c)->style.edit());
    }
    // Border kinds: 0 all lines, 1 outer frame, 2 top, 3 bottom, 4 left, 5 right, 6 top and
    // bottom, 7 left and right, 8 inner lines, 9 inner horizontal, 10 inner vertical.
    void DrawBorder(const RptRange &range, int kind, int lineStyle, const QColor &color = Qt::black);
    void ClearBorder(const RptRange &range, int kind);

    // ---- page zones ----
    int FixedHeaderRows() const { return mFixedHeaderRows; }
    // False (and nothing changes) when a merged block crosses the line below the header.
    bool SetFixedHeaderRows(int rows);
    int DetailRowsPerPage() const { return mDetailRowsPerPage; }
    void SetDetailRowsPerPage(int rows) { mDetailRowsPerPage = rows < 0 ? 0 : rows; }
    int FooterRows() const { return mFooterRows; }
    void SetFooterRows(int rows) { mFooterRows = rows < 0 ? 0 : rows; }
    int PreFooterRows() const { return mPreFooterRows; }
    void SetPreFooterRows(int rows) { mPreFooterRows = rows < 0 ? 0 : rows; }

    RptPage &Page() { return mPage; }
    const RptPage &Page() const { return mPage; }
    // Set once a template has been opened and saved by this program.
    bool TemplateFlag() const { return mTemplateFlag; }
    void SetTemplateFlag(bool on) { mTemplateFlag = on; }

    // ---- detail records of a filled sheet ----
    // For each row, the index of the detail record it shows (-1 for other rows).
    int RowRecord(int r) const { return r >= 1 && r <= mRowRecord.size() ? mRowRecord.at(r - 1) : -1; }
    void SetRowRecords(QVector<int> rows) { mRowRecord = std::move(rows); }
    QStringList DetailFields;             // field names of the detail records
    QList<QVector<QVariant>> DetailValues; // one entry per detail record

    RptRange clamp(const RptRange &range) const;

private:
    int index(int r, int c) const { return (r - 1) * mCols + (c - 1); }
    // Sets the sides a border kind touches to a line style (LineNone clears them).
    void setBorders(const RptRange &range, int kind, int lineStyle, const QColor &color);
    void reshape(int rows, int cols, int rowAt, int rowShift, int colAt, int colShift);

    int mRows = 0, mCols = 0;
    QVector<RptCell> mCells;
    QVector<int> mColWidths, mRowHeights;
    QList<RptRange> mMerges;
    QVector<int> mRowRecord;
    int mFixedHeaderRows = 0, mDetailRowsPerPage = 0, mFooterRows = 0, mPreFooterRows = 0;
    bool mTemplateFlag = false;
    RptPage mPage;
};

} // namespace rpt
