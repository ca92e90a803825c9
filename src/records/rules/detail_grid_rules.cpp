/*
 * Decides which detail cells may be edited, which quantities are refused and what the derived
 * cells of a row hold. The refusal functions return a finished message for the user, and an empty
 * string means the entry is accepted. CalcEquipAmount asks EquipBillKind which way the goods move,
 * then derives the in and out quantities and the amounts from that. Nothing is remembered between
 * calls.
 */
#include "records/rules/detail_grid_rules.h"

#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/rules/field_values.h"

#include <cmath>

namespace mdlRecords {

bool DetailCellEditable(int gridType, int propType, bool inspected, const QString &key)
{
    // Tested first, so for this record type neither the detail kind nor the inspection state
    // matters.
    if (gridType == 6091)
        return true;
    if (propType == 6) {
        static const QStringList open = {QStringLiteral("AmountEx"), QStringLiteral("ISState"), QStringLiteral("Memo"),
                                         QStringLiteral("DelReason"), QStringLiteral("BJMoney")};
        return open.contains(key);
    }
    // Asset rows have returned by now, so the inspection state opens or closes these two columns
    // only for the other detail kinds.
    if (key == QLatin1String("ZSCode") || key == QLatin1String("JYCost"))
        return inspected;
    return true;
}

QString AmountExRefusal(const QString &kind, double entered, const LineAmounts &l)
{
    // With Amount 10 and AmountIn 4 there are 6 left to take in: an entry of 6 is accepted and 6.5
    // is refused.
    if (kind == QStringLiteral("入库") && entered > l.Amount - l.AmountIn)
        return QStringLiteral("已入库") + vb::NumText(l.AmountIn) + QStringLiteral("本次入库不能大于 (")
               + vb::NumText(l.Amount - l.AmountIn) + QStringLiteral(")");
    if (kind == QStringLiteral("直接领用") && entered > l.Amount - l.AmountOut)
        return QStringLiteral("资产登记是") + vb::NumText(l.Amount) + QStringLiteral("已经出库 ") + vb::NumText(l.AmountOut)
               + QStringLiteral(",本次直接领用不能大于 (") + vb::NumText(l.Amount - l.AmountOut) + QStringLiteral(")");
    if (kind == QStringLiteral("出库") && entered > l.AmountKC)
        return QStringLiteral("库存只有") + vb::NumText(l.AmountKC) + QStringLiteral("本次出库不能大于 (")
               + vb::NumText(l.AmountKC) + QStringLiteral(")");
    return {};
}

QString DisposalRefusal(const AssetDisposal &a, double entered)
{
    const auto refusal = [&](const char *what, double base) {
        // With a base of 10, 3 accepted and 2 disposed the limit is 5. If those two exceed the
        // base, the limit is negative and even an entry of 0 is refused.
        const double limit = base - a.AmountHB - a.AmountCZ;
        if (entered <= limit)
            return QString();
        return QStringLiteral("该资产") + QString::fromUtf8(what) + QLatin1Char('[') + vb::NumText(base)
               + QStringLiteral("]已处置[") + vb::NumText(a.AmountCZ) + QStringLiteral("]已验收[") + vb::NumText(a.AmountHB)
               + QStringLiteral("]本次处置数量不能大于 (") + vb::NumText(limit) + QLatin1Char(')');
    };
    if (a.Kind == QStringLiteral("入库"))
        return refusal("出库", a.AmountOut);
    if (a.Kind == QStringLiteral("直接领用"))
        return refusal("登记", a.AmountDJ);
    return {};
}

QString EquipBillKind(int gridType)
{
    switch (gridType) {
    case 5036: return QStringLiteral("清查盘点");
    case 6027: return QStringLiteral("出库");
    case 6038: return QStringLiteral("直接领用");
    case 6073: return QStringLiteral("入库");
    default: return {};
    }
}

void CalcEquipAmount(FieldValues &row, int gridType)
{
    // The column checks and the parsing of AmountEx come before the first write, so a throw leaves
    // the row as it was.
    for (const char *need : {"AmountEx", "Amount", "Price"})
        if (!row.Has(QString::fromLatin1(need)))
            throw VbError(VbErr::ItemNotFound, QStringLiteral("没有列 ") + QString::fromLatin1(need));
    bool ok = false;
    const double amountEx = row.Text(QStringLiteral("AmountEx")).trimmed().toDouble(&ok);
    // AmountEx is parsed strictly, so an empty or half-numeric cell throws, while Amount and Price
    // go through Val without such a test.
    if (!ok)
        throw VbError(VbErr::TypeMismatch, QStringLiteral("类型不匹配：AmountEx"));
    const double amount = vb::Val(row.Text(QStringLiteral("Amount")));
    const double price = vb::Val(row.Text(QStringLiteral("Price")));
    // For a stocktaking with Amount 10, AmountEx 7 and Price 2 the difference is -3: nothing comes
    // in, 3 go out, SumP2 is 6, SumP is 20 and SumPrice is 14.
    const double diff = amountEx - amount;
    const QString kind = EquipBillKind(gridType);
    // Both stay 0 for a record type without a bill kind, so its in and out cells are set to 0
    // rather than left alone.
    double in = 0, out = 0;
    if (kind == QStringLiteral("出库")) {
        out = amountEx;
    } else if (kind == QStringLiteral("入库")) {
        in = amountEx;
    } else if (kind == QStringLiteral("直接领用")) {
        in = out = amountEx;
    } else if (kind == QStringLiteral("清查盘点")) {
        // A surplus comes in, a shortage goes out.
        in = diff > 0 ? diff : 0;
        out = diff > 0 ? 0 : std::fabs(diff);
    }
    auto put = [&row](const char *key, double value) {
        if (row.Has(QString::fromLatin1(key)))
            row.SetText(QString::fromLatin1(key), vb::NumText(value));
    };
    put("AmountDiff", diff);
    put("Amount1", in);
    put("Amount2", out);
    put("SumP1", price * in);
    put("SumP2", price * out);
    put("SumP", price * amount);
    put("SumPrice", price * amountEx);
}

} // namespace mdlRecords
