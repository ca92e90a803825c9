/*
 * Turns a FlexGrid into file content, either comma-separated text or a workbook with one sheet.
 * Both formats use the same choice of columns and the same cell conversion, so they agree on what
 * is written. The text format collects all records first and hands them over in one call, while
 * the workbook is filled cell by cell and saved at the end.
 */
#include "export/grid_file.h"

#include "platform/grid/flexgrid.h"
#include "platform/office/csv_file.h"
#include "platform/office/workbook.h"

#include <QRegularExpression>

#include <charconv>

namespace mdlIO {

namespace {

// Relies on the numeric type constants forming one unbroken run from TypeInteger to TypeCurrency.
bool IsNumericColumn(int type)
{
    return type >= flex::TypeInteger && type <= flex::TypeCurrency;
}

// The number a cell's text reads as, as QString::toDouble reads it. Plain decimal texts (digits,
// point, sign, exponent), nearly all a grid holds, are read directly, which takes a fraction of
// the general reading's time; anything else, or a text not read to its end, goes the general way.
double ToDouble(const QString &text, bool *ok)
{
    // Holds up to 63 characters; a longer text takes the general way.
    char plain[64];
    const qsizetype n = text.size();
    bool simple = n > 0 && n < qsizetype(sizeof plain);
    for (qsizetype i = 0; simple && i < n; ++i) {
        const char16_t ch = text[i].unicode();
        simple = (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-' || ch == u'e' || ch == u'E';
        plain[i] = char(ch);
    }
    if (simple) {
        double d = 0;
        const auto [end, ec] = std::from_chars(plain, plain + n, d);
        // Characters alone prove nothing: "1-2" passes the loop, but parsing stops after the 1, so
        // it is not taken as 1.
        if (ec == std::errc() && end == plain + n) {
            *ok = true;
            return d;
        }
    }
    return text.toDouble(ok);
}

QVariant CellValue(const FlexGrid &grid, int row, int col)
{
    // Caption rows stay text even above a numeric column.
    if (row >= grid.FixedRows() && IsNumericColumn(grid.ColDataType(col))) {
        const QString text = grid.TextMatrix(row, col).trimmed();
        bool ok = false;
        const double d = ToDouble(text, &ok);
        if (ok)
            return d;
        // A blank numeric cell becomes an invalid QVariant, not 0; other unreadable text falls
        // through to the displayed text.
        if (text.isEmpty())
            return {};
    }
    return grid.DisplayText(row, col);
}

QList<int> ShownColumns(const FlexGrid &grid)
{
    QList<int> cols;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
        if (!grid.ColHidden(c))
            cols << c;
    return cols;
}

} // namespace

std::vector<QVariantList> GridRecords(const FlexGrid &grid)
{
    const QList<int> cols = ShownColumns(grid);
    std::vector<QVariantList> records;
    records.reserve(size_t(grid.Rows()));
    for (int r = 0; r < grid.Rows(); ++r) {
        QVariantList values;
        values.reserve(cols.size());
        for (int c : cols)
            values << CellValue(grid, r, c);
        records.push_back(std::move(values));
    }
    return records;
}

bool SaveGrid(const FlexGrid &grid, const QString &path, int format, const QString &sheetName, QString *error)
{
    if (format == FormatCsv)
        return CsvFile::Write(path, GridRecords(grid), error);
    Office::Workbook book;
    QString name = sheetName;
    // Excel forbids these characters in sheet names and allows at most 31, so the cut comes after
    // the removal: "A/B" becomes "AB".
    name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    Office::Worksheet &sheet = book.sheets.at(size_t(book.addSheet(name.left(31))));
    const QList<int> cols = ShownColumns(grid);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int i = 0; i < cols.size(); ++i) {
            const QVariant v = CellValue(grid, r, cols[i]);
            // Sheet positions start at 1, and i counts shown columns, so a hidden column leaves no
            // gap.
            if (!(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                sheet.setValue(r + 1, i + 1, v);
        }
    return book.save(path, error);
}

} // namespace mdlIO
