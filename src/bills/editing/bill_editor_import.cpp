// Rows of an import taken into the bill's goods lines.

#include "bills/editing/bill_editor.h"

#include "bills/engine/order_tables.h"
#include "bills/lines/line_batch_edit.h"
#include "bills/model/cls_mtl.h"
#include "bills/sources/rel_order_lines.h"
#include "goods/goods_lookups.h"
#include "goods/named_codes.h"
#include "platform/sys/runtime.h"

#include <QSet>

#include <exception>
#include <optional>

namespace {

// A CLCode column wins whenever the row has one, even with an empty cell; Code is read only when
// the column is absent.
QString codeOf(const QHash<QString, QString> &row)
{
    QString code = row.value(QStringLiteral("CLCode"));
    if (!row.contains(QStringLiteral("CLCode")))
        code = row.value(QStringLiteral("Code"));
    // Line breaks inside the cell go as well as those at its ends, so "A", a line break and "12"
    // become A12.
    return code.trimmed().remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

} // namespace

// Feeds all rows as a single batch to the other overload. The indexes in missing therefore count
// from the first row of the import.
BillEditResult BillEditor::TakeImportedLines(const ImportedRows &rows, bool byCode, bool checkDup, int index,
                                             QList<int> *missing)
{
    const ImportedBatches one = [&](const ImportedBatchFn &take, QString *) {
        QList<int> left;
        take(rows, &left);
        if (missing)
            *missing = left;
        // The answer of take is not passed on. A failed query is still refused, because the other
        // overload keeps its text in failure and tests that separately.
        return true;
    };
    return TakeImportedLines(one, byCode, checkDup, index);
}

// The source calls takeBatch for each of its batches. Rows are gathered in a separate list and
// reach the document only after the last batch, so a refused import leaves the lines as they were.
// IDs, held codes and the lists of absent and repeated codes run on across batches.
BillEditResult BillEditor::TakeImportedLines(const ImportedBatches &batches, bool byCode, bool checkDup, int index)
{
    BillEditResult result;
    if (refusesLineCommand(2, result))
        return result;
    if (mDoc.LineKind() != BillLineKind::Goods)
        return BillEditResult::Refused(QStringLiteral("此类单据没有商品明细！"));
    const clsOrder &order = mDoc.Header();
    // Rows taken cell by cell get temporary IDs below every ID of the bill and of the line table.
    std::optional<int> nextID;
    // The first free ID is fetched only when a row needs one, then counted down in memory: if it
    // is -5, the rows get -5, -6 and -7.
    const auto takeID = [&] {
        if (!nextID)
            nextID = BillSources::FirstTempId(mdlJxc::GetOrderDetailTable(mKind.OrderType), lowestLineId());
        return (*nextID)--;
    };
    // The codes on the bill and taken so far, case folded, when a repeated code is refused.
    QSet<QString> held;
    if (checkDup)
        for (const auto &l : mDoc.GoodsLines())
            if (l)
                held.insert(l->Code.toCaseFolded());
    mdlMtl::NamedCodes absent, repeated;
    MtlLines taken;
    // Counts the rows offered, not those taken. An import without rows is refused, while one whose
    // codes are all unknown ends in Ok with a summary.
    qsizetype seen = 0;
    QString failure;
    const auto takeBatch = [&](const ImportedRows &rows, QList<int> *missing) {
        seen += rows.size();
        // The goods of every imported code of the batch in one query, not one or two per row.
        QHash<QString, clsMtl> goods;
        if (byCode && !rows.isEmpty()) {
            QStringList codes;
            for (const auto &row : rows)
                codes << codeOf(row);
            // The exception is turned into a text and a false answer here, so it does not travel
            // through the source that called back.
            try {
                goods = mdlMtl::GetMtlsFromDBByCodes(codes, mKind.BusinessType, order.Customer);
            } catch (const std::exception &e) {
                failure = QStringLiteral("导入失败：") + QString::fromUtf8(e.what());
                return false;
            }
        }
        for (int i = 0; i < rows.size(); ++i) {
            const QHash<QString, QString> &row = rows.at(i);
            auto line = std::make_shared<clsMtl>();
            if (byCode) {
                const QString code = codeOf(row);
                // The result is looked up by the lower-case code, so the case used in the import
                // does not matter.
                const auto found = goods.constFind(code.toLower());
                if (code.isEmpty() || found == goods.constEnd()) {
                    absent.add(code);
                    // An index within the current batch, not within the whole import.
                    if (missing)
                        *missing << i;
                    continue;
                }
                // Codes of rows taken earlier are held too, so a repeat inside the import is
                // refused just like one already on the bill.
                if (checkDup && held.contains(code.toCaseFolded())) {
                    repeated.add(code);
                    continue;
                }
                *line = *found;
                // A bill discount of 0 counts as not set and becomes 1, which is no discount.
                line->SetAgio(order.Agio == 0 ? 1 : order.Agio);
                // Without an Amount column each row counts as one piece; without a Price column
                // the price from the lookup stays.
                if (row.contains(QStringLiteral("Amount")))
                    line->SetAmount(vb::Val(row.value(QStringLiteral("Amount"))));
                else
                    line->SetAmount(1);
                if (row.contains(QStringLiteral("Price")))
                    line->UpdatePrice(vb::Val(row.value(QStringLiteral("Price"))));
                if (row.contains(QStringLiteral("Remark")))
                    line->Remark = row.value(QStringLiteral("Remark"));
                if (row.contains(QStringLiteral("XQDate")))
                    line->XQDate = row.value(QStringLiteral("XQDate"));
            } else {
                line->SetAgio(order.Agio != 0 ? order.Agio : 1);
                // Each cell is entered as typing it into its column would be; a column no goods line
                // has is passed over.
                for (auto cell = row.constBegin(); cell != row.constEnd(); ++cell)
                    if (cell.key().compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
                        mdlLineEdit::BatchEditLines({line}, cell.key(), cell.value());
                // The ID column was passed over above, so an ID from the import never reaches the
                // line.
                line->ID = takeID();
            }
            // Set after the cells, so a column of the import cannot leave the line with another
            // bill's code.
            line->BillCode = order.Code;
            line->IsSaved = false;
            if (mDoc.IsStored())
                line->EditFlag = 1;
            if (checkDup)
                held.insert(line->Code.toCaseFolded());
            taken.push_back(line);
        }
        return true;
    };
    QString error;
    // The source's own error comes first. The failure is then tested by itself, since a source may
    // answer true although a batch failed.
    if (!batches(takeBatch, &error))
        return BillEditResult::Refused(error);
    if (!failure.isEmpty())
        return BillEditResult::Refused(failure);
    if (seen == 0)
        return BillEditResult::Refused();
    // The place is settled once and counted up, which keeps the lines in import order; an index
    // outside the document means the end.
    int at = index < 0 || index > mDoc.LineCount() ? mDoc.LineCount() : index;
    for (const auto &line : taken)
        mDoc.InsertLine(at++, line);
    if (!taken.empty()) {
        mDoc.SumGoodsTotals();
        mDoc.MarkChanged();
        announce(true, true);
    }
    const QString summary = mdlMtl::ImportedLinesSummary(qsizetype(taken.size()), absent, repeated);
    return BillEditResult::Ok(summary);
}
