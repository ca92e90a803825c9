/*
 * Turns a grid into the cells of a report sheet: the sheet is resized around the visible columns,
 * captions and data are copied, then equal captions are merged and borders drawn. The title goes
 * into the parameter dictionary, not into a cell. MergeText tidies the captions and GridNumStyle
 * settles how a column's numbers are written. Both failure exits come before the sheet or the
 * dictionary is touched.
 */
#include "printing/grid_report.h"

#include "core/progress.h"
#include "platform/grid/flexgrid.h"

#include <cmath>

namespace mdlRptGrid {

QString MergeText(const QString &sText)
{
    const qsizetype cr = sText.indexOf(u'\r');
    if (cr < 0)
        return sText;
    const QString left = sText.left(cr), right = sText.mid(cr + 1);
    return right == left ? left : sText;
}

NumStyle GridNumStyle(int dataType, const QString &format)
{
    if (dataType != flex::TypeLong && dataType != flex::TypeDouble)
        return {8, 0};
    struct Row { const char16_t *a, *b; int style, decimals; };
    static const Row rows[] = {
        {u"0,000.00", u"#,###.##", 5, 2}, {u"0.0", u"#.#", 1, 1},     {u"0.00", u"#.##", 1, 2},
        {u"100%", u"#%", 4, 0},           {u"100.00%", u"#.##%", 4, 2}, {u"0.000", u"#.###", 1, 3},
    };
    // Formats are compared whole: "#.##" gives style 1 with 2 decimals, while a numeric column
    // whose format is not listed here gets style 1 and no decimals.
    for (const Row &row : rows)
        if (format == QStringView(row.a) || format == QStringView(row.b))
            return {row.style, row.decimals};
    return {1, 0};
}

bool BuildRptDataFromGrid(const FlexGrid *grid, rpt::RptSheet &sheet, const QString &title,
                          vb::OrderedDict<QString> &dicParms)
{
    if (!grid)
        return false;
    Progress::On(QStringLiteral("开始从网格导入数据"));
    if (grid->Rows() < 1) {
        Progress::Off();
        return false;
    }
    // Lower case, because CalcRptUserValue lower-cases a cell's user text before looking it up.
    if (!title.isEmpty())
        dicParms.Set(QStringLiteral("rpttitle"), title);

    QList<int> visible;
    for (int col = grid->FixedCols(); col < grid->Cols(); ++col)
        if (!grid->ColHidden(col))
            visible.append(col);
    const int cols = int(visible.size());
    // Read before the resizing below. Grid row 0 lands on sheet row h: with h = 3 and 10 grid rows
    // the sheet gets 12 rows and the last grid row is row 12.
    const int h = std::max(3, int(sheet.UserNumber(2, 1)));
    const int fixedRows = grid->FixedRows();
    sheet.SetCols(std::max(cols, 1));
    sheet.SetRows(h - 1 + grid->Rows());
    for (int n = 1; n <= cols; ++n)
        sheet.SetColWidth(n, int(std::lround(grid->ColWidth(visible.at(n - 1)) / 15.0)));

    for (int r = 0; r < fixedRows; ++r)
        for (int n = 1; n <= cols; ++n)
            sheet.SetText(r + h, n, MergeText(grid->TextMatrix(r, visible.at(n - 1))));

    // One style per column, shared by its cells.
    QList<rpt::RptStyle> styles;
    for (int col : visible) {
        const NumStyle num = GridNumStyle(grid->ColDataType(col), grid->ColFormat(col));
        rpt::RptStyle style;
        style.edit().numStyle = num.style;
        style.edit().decimals = num.decimals;
        if (num.style != rpt::NumText)
            style.edit().hAlign = rpt::AlignFar;
        styles.append(style);
    }
    for (int r = fixedRows; r < grid->Rows(); ++r) {
        for (int n = 1; n <= cols; ++n) {
            rpt::RptCell *cell = sheet.cellAt(r + h, n);
            cell->text = grid->TextMatrix(r, visible.at(n - 1));
            cell->style = styles.at(n - 1);
        }
        Progress::Step(int(std::lround(r * 100.0 / grid->Rows())));
    }

    // Equal captions merge: down a column over the caption rows, along the first caption row.
    const int lastHeader = fixedRows + h - 1;
    for (int c = 1; c <= cols; ++c)
        if (lastHeader > h && sheet.Text(h, c) == sheet.Text(lastHeader, c))
            sheet.Merge({h, c, lastHeader, c});
    // start and end bound the latest run of equal neighbours. For A, A, B, column 1 sets start =
    // 1, column 2 sets end = 2 and the two merge; once a later run opens, start exceeds end and
    // nothing merges until that run closes.
    int start = 0, end = 0;
    for (int c = 1; c <= cols; ++c) {
        const QString text = sheet.Text(h, c);
        const QString prev = c > 1 ? sheet.Text(h, c - 1) : QString();
        const QString next = c < cols ? sheet.Text(h, c + 1) : QString();
        if (text == next && text != prev)
            start = c;
        if (text == prev && text != next)
            end = c;
        if (start < end)
            sheet.Merge({h, start, h, end});
    }

    // Without caption rows lastHeader is h - 1, above the first data row, so there is no range to
    // style.
    if (fixedRows > 0)
        sheet.EditStyle({h, 1, lastHeader, cols}, [](rpt::RptStyleData &s) {
            s.hAlign = rpt::AlignCenter;
            s.bold = true;
        });
    sheet.DrawBorder({h, 1, sheet.Rows(), cols}, 0, rpt::LineThin, Qt::black);
    sheet.DrawBorder({h, 1, sheet.Rows(), cols}, 1, rpt::LineMedium, Qt::black);
    Progress::Off();
    return true;
}

} // namespace mdlRptGrid
