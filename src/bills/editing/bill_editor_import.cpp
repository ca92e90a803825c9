// Rows of an import taken into the bill's goods lines.

#include "bills/editing/bill_editor.h"

#include "bills/engine/order_tables.h"
#include "bills/lines/line_batch_edit.h"
#include "bills/model/cls_mtl.h"
#include "bills/sources/rel_order_lines.h"
#include "goods/goods_lookups.h"
#include "platform/sys/runtime.h"

#include <exception>
#include <optional>

namespace {

QString codeOf(const QHash<QString, QString> &row)
{
    QString code = row.value(QStringLiteral("CLCode"));
    if (!row.contains(QStringLiteral("CLCode")))
        code = row.value(QStringLiteral("Code"));
    return code.trimmed().remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

} // namespace

BillEditResult BillEditor::TakeImportedLines(const ImportedRows &rows, bool byCode, bool checkDup, int index,
                                             QList<int> *missing)
{
    BillEditResult result;
    if (refusesLineCommand(2, result))
        return result;
    if (mDoc.LineKind() != BillLineKind::Goods)
        return BillEditResult::Refused(QStringLiteral("此类单据没有商品明细！"));
    if (rows.isEmpty())
        return BillEditResult::Refused();
    const clsOrder &order = mDoc.Header();
    // The goods of every imported code in one query, not one or two per row.
    QHash<QString, clsMtl> goods;
    if (byCode) {
        QStringList codes;
        for (const auto &row : rows)
            codes << codeOf(row);
        try {
            goods = mdlMtl::GetMtlsFromDBByCodes(codes, mKind.BusinessType, order.Customer);
        } catch (const std::exception &e) {
            return BillEditResult::Refused(QStringLiteral("导入失败：") + QString::fromUtf8(e.what()));
        }
    }
    // Rows taken cell by cell get temporary IDs below every ID of the bill and of the line table.
    std::optional<int> nextID;
    const auto takeID = [&] {
        if (!nextID)
            nextID = BillSources::FirstTempId(mdlJxc::GetOrderDetailTable(mKind.OrderType), lowestLineId());
        return (*nextID)--;
    };
    QStringList absent, repeated;
    MtlLines taken;
    for (int i = 0; i < rows.size(); ++i) {
        const QHash<QString, QString> &row = rows.at(i);
        auto line = std::make_shared<clsMtl>();
        if (byCode) {
            const QString code = codeOf(row);
            const auto found = goods.constFind(code.toLower());
            if (code.isEmpty() || found == goods.constEnd()) {
                absent << code;
                if (missing)
                    *missing << i;
                continue;
            }
            const auto held = [&](const MtlLines &lines) {
                return std::any_of(lines.begin(), lines.end(), [&](const auto &l) {
                    return l && l->Code.compare(code, Qt::CaseInsensitive) == 0;
                });
            };
            if (checkDup && (held(mDoc.GoodsLines()) || held(taken))) {
                repeated << code;
                continue;
            }
            *line = *found;
            line->SetAgio(order.Agio == 0 ? 1 : order.Agio);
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
            line->ID = takeID();
        }
        line->BillCode = order.Code;
        line->IsSaved = false;
        if (mDoc.IsStored())
            line->EditFlag = 1;
        taken.push_back(line);
    }
    int at = index < 0 || index > mDoc.LineCount() ? mDoc.LineCount() : index;
    for (const auto &line : taken)
        mDoc.InsertLine(at++, line);
    if (!taken.empty()) {
        mDoc.SumGoodsTotals();
        mDoc.MarkChanged();
        announce(true, true);
    }
    QString summary = QStringLiteral("成功导入") + QString::number(taken.size()) + QStringLiteral("条记录!");
    if (!absent.isEmpty())
        summary += QStringLiteral("\r以下编码 ") + absent.join(QLatin1Char(','))
                   + QStringLiteral(" 在系统中的基本商品资料不存在，无法导入!");
    if (!repeated.isEmpty())
        summary += QStringLiteral("\r以下编码 ") + repeated.join(QLatin1Char(',')) + QStringLiteral(" 已经存在，不能重复导入!");
    return BillEditResult::Ok(summary);
}
