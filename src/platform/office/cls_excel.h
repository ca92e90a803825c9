#pragma once
// The spreadsheet object the export and import windows drive. No spreadsheet program runs here:
// "opening" loads the file into an in-memory Workbook, every operation works on that workbook, and
// CloseExcel(True) writes it back to the file. Sheet numbers, rows and columns are 1-based; a
// column number becomes the single letter of code 64 plus the number, so only 1 to 26 address a
// column (others give an address that is refused, and the operation does nothing).
//
// Failures are ignored as the callers expect (a refused address, a missing sheet or workbook
// leaves a result at its initial value: a null QVariant, 0, "" or false), except where a member
// says it reports them.
//
// Members with no meaning for a file are kept so that callers read as before, and do nothing:
// Visible and the window state (nothing is shown), RunMarco (no macros run), FindCell (it never
// searched), SetCellColor/SetCellColorEx (cells of this workbook carry no colours, so the reset
// they do is already the state), IsRowHidden (no row is ever hidden: false), and the drawing
// members AddLine, AddLightLine, AddRectangle, AddEllipse, AddArc and AddText (the file writer
// has no drawing shapes; they add nothing and return false, the empty reference).

#include "platform/office/workbook.h"

#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class clsExcel
{
public:
    // Page margins in points, held between reading and applying them.
    double mHeaderMargin = 0;
    double mFooterMargin = 0;
    double mTopMargin = 0;
    double mBottomMargin = 0;
    double mLeftMargin = 0;
    double mRightMargin = 0;

    // The reason the last reporting member failed ("" when it did not).
    QString ErrorMsg;

    // ---- Workbooks -------------------------------------------------------------------------
    // Opens the file; a missing file gives a new empty workbook saved under that name on close.
    void OpenExcel(const QString &FileName, bool IsVisible = false);
    // Opens the file; always true. A file that cannot be read leaves no workbook, and the cell
    // members then do nothing.
    bool OpenExcelBook(const QString &sFileName, bool IsVisible = false);
    // Ends the job: with bSaveBooks the workbook is written back to its file. False with ErrorMsg
    // when nothing was opened or the file could not be written.
    bool CloseExcel(bool bSaveBooks);
    bool IsOpen() const { return mOpen; }
    bool HasBook() const { return mBook.has_value(); }
    const Office::Workbook *Book() const { return mBook ? &*mBook : nullptr; }

    int SheetCount() const;
    QString SheetName(int sNum) const;
    bool Visible() const { return mVisible; }
    void SetVisible(bool vNewValue) { mVisible = vNewValue; }
    void AddSheet(const QString &sName);
    bool DeleteSheet(int sNum);
    void CopySheet(const QString &sFileName, bool bReName = false);
    bool RunMarco(const QString &MarcoName);
    bool FindCell(const QString &strFind) const;

    // ---- Cells ----------------------------------------------------------------------------
    QVariant GetCell(int SheetNumber, int Row, const QString &ColKey) const;
    QVariant GetCellByColumn(int SheetNumber, int Row, int Col) const;
    QVariant GetCellByKey(int SheetNumber, const QString &Key, int Row) const;
    int GetColumnByKey(int SheetNumber, const QString &Key) const;
    // A rectangle's values as a list of rows, each a list of values.
    QVariant GetCellValue(int SheetNumber, int RowStart, int ColumnStart, int ColumnEnd, int RowEnd) const;
    QVariant GetCellByName(int SheetNumber, const QString &name) const;
    QVariant GetHead(int SheetNumber, const QString &Column) const;
    QVariant GetHeadByColumn(int SheetNumber, int ColumnNumber) const;

    void WriteToCell(const QVariant &pValue, int SheetNumber, const QString &Column, int Row, int Alignment = 1,
                     bool IsWordWrap = false);
    void WriteToCellByColumn(const QVariant &pValue, int SheetNumber, int ColumnNumber, int Row, int Alignment = 1,
                             bool IsWordWrap = false);
    void WriteToCellByKey(const QVariant &pValue, int SheetNumber, const QString &Key, int Row, int Alignment = 1,
                          bool IsWordWrap = false);
    void WriteCellName(const QVariant &pValue, int SheetNumber, const QString &Column, int Row);
    void WriteCellNameByColumn(const QVariant &pValue, int SheetNumber, int ColumnNumber, int Row);
    void WriteCellNameByKey(const QVariant &pValue, int SheetNumber, const QString &Key, int Row);
    QVariant GetCellName(int SheetNumber, const QString &Column, int Row) const;
    QVariant GetCellNameByColumn(int SheetNumber, int ColumnNumber, int Row) const;
    void WriteToHead(const QVariant &pValue, int SheetNumber, const QString &Column);
    void WriteToHeadByColumn(const QVariant &pValue, int SheetNumber, int ColumnNumber);

    // ---- Widths and heights (twips on the caller's side) -----------------------------------
    void SetColumnWidth(int SheetNumber, const QString &ColumnStart, const QString &ColumnEnd, double ColumnWidth);
    double GetColumnWidth(int SheetNumber, const QString &Column) const;
    void SetColumnWidthByColumn(int SheetNumber, int ColumnStartNumber, int ColumnEndNumber, double ColumnWidth);
    double GetColumnWidthByColumn(int SheetNumber, int ColumnNumber) const;
    void SetColumnWidthByKey(int SheetNumber, const QString &ColumnStartKey, const QString &ColumnEndKey, double ColumnWidth);
    double GetColumnWidthByKey(int SheetNumber, const QString &ColumnKey) const;
    void SetRowHeight(int SheetNumber, int RowStart, int RowEnd, double RowHeight);
    double GetRowHeight(int SheetNumber, int Row) const;

    // ---- Cell edges (points) ---------------------------------------------------------------
    double GetCellLeft(int SheetNumber, const QString &Column, int Row) const;
    double GetCellTop(int SheetNumber, const QString &Column, int Row) const;
    double GetCellRight(int SheetNumber, const QString &Column, int Row) const;
    double GetCellBottom(int SheetNumber, const QString &Column, int Row) const;
    double GetCellLeftByColumn(int SheetNumber, int ColumnNum, int Row) const;
    double GetCellTopByColumn(int SheetNumber, int ColumnNum, int Row) const;
    double GetCellRightByColumn(int SheetNumber, int ColumnNum, int Row) const;
    double GetCellBottomByColumn(int SheetNumber, int ColumnNum, int Row) const;
    double GetCellLeftByKey(int SheetNumber, const QString &Key, int Row) const;
    double GetCellTopByKey(int SheetNumber, const QString &Key, int Row) const;
    double GetCellRightByKey(int SheetNumber, const QString &Key, int Row) const;
    double GetCellBottomByKey(int SheetNumber, const QString &Key, int Row) const;

    // ---- Drawing (no-ops, see above) -------------------------------------------------------
    bool AddLine(int SheetNumber, double BeginX, double BeginY, double EndX, double EndY);
    bool AddLightLine(int SheetNumber, double BeginX, double BeginY, double EndX, double EndY);
    bool AddRectangle(int SheetNumber, double BeginX, double BeginY, double EndX, double EndY);
    bool AddEllipse(int SheetNumber, double BeginX, double BeginY, double EndX, double EndY);
    bool AddArc(int SheetNumber, double nLeftRect, double nTopRect, double nRightRect, double nBottomRect,
                double nXStartArc, double nYStartArc, double nXEndArc, double nYEndArc);
    bool AddText(int SheetNumber, double BeginX, double BeginY, const QString &strText);

    // ---- Rectangles ------------------------------------------------------------------------
    void MergeCells(int SheetNumber, int ColumnStart, int RowStart, int ColumnEnd, int RowEnd);
    void MergeCellsEx(int SheetNumber, const QString &ColumnStart, int RowStart, const QString &ColumnEnd, int RowEnd);
    void SetCell(int SheetNumber, const QString &Row, int Column, const QVariant &vData);
    void SetCellText(int SheetNumber, int RowStart, int ColumnStart, int RowEnd, int ColumnEnd, const QVariant &vData);
    void SetCellState(int SheetNumber, int RowStart, const QString &ColKeyStart, int RowEnd, const QString &ColKeyEnd,
                      int Alignment = 1, bool IsWordWrap = false);
    void SetCellStateEx(int SheetNumber, int RowStart, int ColStart, int RowEnd, int ColEnd, int Alignment = 1,
                        bool IsWordWrap = false);
    void SetCellColor(int SheetNumber, int RowStart, const QString &ColKeyStart, int RowEnd, const QString &ColKeyEnd,
                      int ColorIndex = -4142);
    void SetCellColorEx(int SheetNumber, int RowStart, int ColStart, int RowEnd, int ColEnd, int ColorIndex = -4142);
    bool IsRowHidden(int SheetNumber, int lRow) const;

    // ---- Page set-up -----------------------------------------------------------------------
    void SetPageBreakByRow(int SheetNumber, int Row);
    void SetPageBreakByCol(int SheetNumber, int Col);
    void SetPageSetupMargin(int SheetNumber);
    void SetPageSetupMarginEx();
    // False with ErrorMsg, the fields untouched, when there is no such sheet.
    bool ReadPageSetupMarin(int SheetNumber);
    void ReadPageSetupMarinByExcel(const clsExcel &cExcel);
    // The margins of the file's first sheet; true also when the file could not be read (the
    // fields then stay as they were).
    bool ReadPageSetupMarinByFileName(const QString &sFileName);

    // The column letter of a 1-based column number: the character of code 64 plus the number.
    static QString ColumnLetter(int col);

private:
    struct Target {
        Office::Worksheet *sheet;
        int index;
        Office::CellRect rect;
    };
    Office::Worksheet *sheet(int SheetNumber) const;
    // A defined name of that sheet or an address on it.
    std::optional<Target> range(int SheetNumber, const QString &key) const;
    std::optional<Target> cellRange(int SheetNumber, const QString &column, int row) const;
    void forEachCell(const Target &t, const std::function<void(Office::Cell &)> &fn) const;
    using EdgeByColumn = double (clsExcel::*)(int, int, int) const;
    double edgeByKey(int SheetNumber, const QString &Key, int Row, EdgeByColumn edge) const;
    QVariant valueOf(const std::optional<Target> &t) const;
    void loadInto(const QString &path, bool newWhenMissing);
    std::array<double, Office::MarginCount> marginFields() const;
    void setMarginFields(const std::array<double, Office::MarginCount> &m);

    mutable std::optional<Office::Workbook> mBook;
    QString mPath;
    bool mOpen = false;
    bool mVisible = false;
};
