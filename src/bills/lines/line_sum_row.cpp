/*
 * Builds the text of a totals row and supplies the sums that go into it. SumRowCells knows only
 * the column layout and fetches each figure through the callback `sumOf`, so the same row logic
 * serves goods lines, keyed lines and code rows. The cells are filled in a fixed order, zeros,
 * label, sums and then the profit rate, and later steps overwrite earlier ones.
 */
#include "bills/lines/line_sum_row.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

namespace {

const QString kTotal = QStringLiteral("合计：");

int columnOf(const std::vector<SumColumn> &columns, int firstCol, const QString &key)
{
    for (int c = firstCol; c < int(columns.size()); ++c)
        if (columns[size_t(c)].Key.compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

QStringList SumRowCells(const std::vector<SumColumn> &columns, int firstCol, bool anyRows, const ColumnSum &sumOf)
{
    const int count = int(columns.size());
    // A negative start would turn into a huge index in the size_t casts below.
    firstCol = qMax(firstCol, 0);
    QStringList cells;
    cells.reserve(count);
    for (int c = 0; c < count; ++c)
        cells << (c >= firstCol && columns[size_t(c)].Summed ? QStringLiteral("0") : QString());
    if (!anyRows)
        return cells;
    for (int c = firstCol; c < count; ++c) {
        // The label goes where the eye starts reading; with every column hidden there is none.
        if (!columns[size_t(c)].Hidden) {
            // Column 0 never takes the label; when it is the first shown column the search still
            // ends here and no label appears.
            if (c > 0)
                cells[c] = kTotal;
            break;
        }
    }
    // Runs after the label, so if the first shown column is a summed one, its figure replaces the
    // label.
    for (int c = firstCol; c < count; ++c)
        if (columns[size_t(c)].Summed)
            cells[c] = vb::NumText(sumOf(columns[size_t(c)].Key));
    const int rate = columnOf(columns, firstCol, QStringLiteral("SumLRRate"));
    // Needs the sums already in place, because it reads them back from the cells. A SumLR of 30
    // and a SumCost of 120 give 30 * 100 / 120 = 25.
    if (rate >= 1) {
        // The rate of the whole bill: from the row's own profit and cost, as they are shown.
        const auto shown = [&](const QString &key) {
            const int c = columnOf(columns, 0, key);
            // A missing column counts as 0, so without SumCost the rate cell keeps what it had.
            return c >= 0 ? vb::Val(cells[c]) : 0.0;
        };
        const double cost = shown(QStringLiteral("SumCost"));
        if (cost != 0)
            cells[rate] = vb::NumText(shown(QStringLiteral("SumLR")) * 100 / cost);
    }
    return cells;
}

double GoodsColumnSum(const MtlLines &lines, const QString &key)
{
    const auto map = MtlColumns::Shared();
    const int field = map->Field(key);
    double sum = 0;
    // Leaves before the loop, as a negative index names no field that could be read from a line.
    if (field < 0)
        return sum;
    for (const auto &line : lines)
        if (line)
            sum += map->Number(*line, field);
    return sum;
}

double KeyedColumnSum(const KeyedLines &lines, const QString &key)
{
    double sum = 0;
    for (const KeyedLine &line : lines)
        sum += vb::Val(line.Text(key));
    return sum;
}

double CodeColumnSum(const mdlJxc::AntiCodeRows &codes, const QString &key)
{
    double sum = 0;
    if (key.compare(QLatin1String("Amount"), Qt::CaseInsensitive) != 0)
        return sum;
    for (const mdlJxc::AntiCodeRow &code : codes)
        sum += code.Amount;
    return sum;
}

double CodeUnitsOf(const mdlJxc::AntiCodeRows &codes, const QString &code)
{
    double units = 0;
    for (const mdlJxc::AntiCodeRow &row : codes)
        if (row.CLCode == code)
            units += row.Amount;
    return units;
}

} // namespace mdlLineEdit
