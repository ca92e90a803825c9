/*
 * Turns the selected rows of source grids into goods lines of a destination grid. The single-grid
 * overload wraps its grid as a batch and calls the batch overload, where one lambda handles each
 * grid: it collects the selected rows, fetches their goods when there is a code column, turns rows
 * away, then adds a destination row and fills it from the goods or cell by cell. The counts, the
 * refused codes and the next temporary ID live outside that lambda, so they carry on from batch to
 * batch and end in one summary.
 */
#include "import/grid_copy.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "goods/goods_lookups.h"
#include "goods/named_codes.h"
#include "bills/linegrid/line_grid.h"
#include "grid/grid_row_helpers.h"
#include "grid/grid_select_move.h"
#include "platform/grid/flexgrid.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QColor>

#include <memory>
#include <optional>

namespace mdlSystem {

QList<QHash<QString, QString>> SelectedRowsByKey(const FlexGrid &src, QList<int> &gridRows)
{
    // The two results run in step: entry i of the returned list holds the cells of grid row
    // gridRows[i]. Whatever the caller had in gridRows is replaced.
    gridRows = SelectedRowList(src);
    QList<QHash<QString, QString>> rows;
    rows.reserve(gridRows.size());
    for (const int row : gridRows) {
        QHash<QString, QString> cells;
        // If two columns share a key, the one further right wins, because insert replaces the
        // earlier value.
        for (int c = src.FixedCols(); c < src.Cols(); ++c)
            if (const QString key = src.ColKey(c); !key.isEmpty())
                cells.insert(key, src.TextMatrix(row, c));
        rows << cells;
    }
    return rows;
}

void MarkRowRefused(FlexGrid &src, int row)
{
    src.SetIsSelected(row, false);
    src.SetCell(flex::CellBackColor, row, src.FixedCols(), row, src.Cols() - 1, QColor(255, 0, 0));
}

QString GridCopySrcToDst(FlexGrid &src, FlexGrid &dst, bool byCode, const QString &idTable, int objID, int insertMode,
                         bool checkDup)
{
    return GridCopySrcToDst(mdlIO::GridBatch(src), dst, byCode, idTable, objID, insertMode, checkDup);
}

QString GridCopySrcToDst(const mdlIO::LineBatches &batches, FlexGrid &dst, bool byCode, const QString &idTable, int objID,
                         int insertMode, bool checkDup)
{
    try {
        // Column-wise rows take temporary IDs below every ID of the line table; a paste by code
        // needs none, so it reads nothing but the goods.
        std::optional<int> nextID;
        const auto takeID = [&] {
            // Read at the first call only, then counted down: a smallest ID of 12 gives min(12, 0)
            // - 1 = -1, then -2; a smallest ID of -5 gives -6, then -7.
            if (!nextID)
                nextID = !idTable.isEmpty() && gDbData ? std::min(mdlIndex::GetMinValue(*gDbData, idTable), 0) - 1 : -1;
            return (*nextID)--;
        };
        mdlMtl::NamedCodes missing, repeated;
        int imported = 0;
        int selected = 0;
        const auto copyBatch = [&](FlexGrid &src) {
            const QList<int> rows = SelectedRowList(src);
            selected += int(rows.size());
            int codeCol = src.ColIndex(u"CLCode");
            if (codeCol < 0)
                codeCol = src.ColIndex(u"Code");
            const bool codes = codeCol > 0;
            const QList<QPair<int, int>> cols = MatchingColumns(src, dst);
            const auto codeOf = [&](int row) {
                // Trimming reaches only the ends, so line breaks inside the code are removed
                // separately: "A1\r\n2" becomes "A12".
                QString code = src.TextMatrix(row, codeCol).trimmed();
                return code.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            };
            // The goods of every pasted code of the batch in one query, not one or two per row.
            QHash<QString, clsMtl> goods;
            // The lookup does not depend on byCode: with a code column present, a column-wise copy
            // also refuses rows whose code finds no goods.
            if (codes && !rows.isEmpty()) {
                QStringList all;
                for (const int row : rows)
                    all << codeOf(row);
                goods = mdlMtl::GetMtlsFromDBByCodes(all, 1, QString());
            }
            for (const int row : rows) {
                QString code;
                if (codes) {
                    code = codeOf(row);
                    // The goods are keyed by lower-case code, so "ab1" and "AB1" find the same
                    // entry.
                    if (!goods.contains(code.toLower())) {
                        MarkRowRefused(src, row);
                        missing.add(code);
                        continue;
                    }
                    const int dstCode = dst.ColIndex(u"Code");
                    // Searched afresh for each row, after the earlier rows have been added. A
                    // repeated row keeps its selection and colour, unlike a missing one; both are
                    // turned away before the destination grows, so neither leaves a blank row.
                    if (checkDup && dstCode >= 0 && dst.FindRow(code, dst.FixedRows(), dstCode) > 0) {
                        repeated.add(code);
                        continue;
                    }
                }
                int target;
                if (insertMode < 1) {
                    dst.SetRows(dst.Rows() + 1);
                    target = dst.Rows() - 1;
                } else {
                    target = mdlSystem::GridInsertRow(&dst, true);
                }
                auto line = std::make_shared<clsMtl>();
                if (byCode) {
                    *line = goods.value(code.toLower());
                    const auto cell = [&](const char16_t *key) {
                        // An absent column gives nothing and the line keeps what the goods
                        // supplied, while a column that is present but empty is still applied.
                        const int c = src.ColIndex(key);
                        return c > 0 ? std::optional<QString>(src.TextMatrix(row, c)) : std::nullopt;
                    };
                    if (const auto amount = cell(u"Amount"))
                        line->SetAmount(vb::Val(*amount));
                    if (const auto price = cell(u"Price"))
                        line->UpdatePrice(vb::Val(*price));
                    if (const auto remark = cell(u"Remark"))
                        line->Remark = *remark;
                    if (const auto date = cell(u"XQDate"))
                        line->XQDate = *date;
                    mdlMtl::UpdateMtlToGrid(dst.Model(), line, target, true);
                } else {
                    // The cells are written into the row's own new line.
                    line = mdlMtl::RowLine(dst.Model(), target);
                    for (const auto &[from, to] : cols)
                        dst.SetTextMatrix(target, to, src.TextMatrix(row, from));
                    const int id = idTable.isEmpty() ? -1 : takeID();
                    const int idCol = dst.ColIndex(u"ID");
                    if (idCol < 0)
                        throw VbError(9, QStringLiteral("目标表格没有ID列"));
                    // Written after the cell copy, because a matched ID column would otherwise
                    // leave the source row's ID here.
                    dst.SetTextMatrix(target, idCol, QString::number(id));
                    // The row's own cells give no stored ID: the line keeps its temporary one.
                    line->ID = id;
                    line->OrderNo = target;
                    if (!idTable.isEmpty())
                        line->ObjID = objID;
                }
                ++imported;
            }
            return true;
        };
        QString error;
        if (!batches(copyBatch, &error))
            return error;
        // Tests the rows selected, not those imported: with 3 selected and all 3 refused, the
        // summary is still built from the refused codes.
        if (selected < 1)
            return {};
        const QString summary = mdlMtl::ImportedLinesSummary(imported, missing, repeated);
        return summary;
    } catch (const VbError &e) {
        // Rows added before the error stay in the destination.
        mdlFile::WriteErrLog(QStringLiteral("mdlgGridEx"), QStringLiteral("GridCopySrcToDst"), QString(), e.Number, e.Text);
        return {};
    }
}

} // namespace mdlSystem
