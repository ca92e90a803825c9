/*
 * Writes discount, tax and quantity changes straight into shared line objects, so every holder of
 * the same line sees them. Changed lines lose their IsSaved mark. UpdateMtlPrice pushes one header
 * value through a bill and leaves the group lookup to UpdateMtlAgio, while ProcBacthEdit asks the
 * user for one ratio and applies it without looking at groups.
 */
#include "bills/lines/line_discounts.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "goods/goods_lookups.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

#include <QStringList>

namespace mdlLineEdit {

void UpdateMtlAgio(clsMtl &cMtl, double dAgio, const QString &strAgioList)
{
    // The fallback is set first, so each early exit and a list without a match leave a defined
    // rate. With dAgio 0.9 and the list "A:0.8;B:0.7", group B ends at 0.7 and group C stays at
    // 0.9.
    cMtl.SetAgio(dAgio);
    if (cMtl.GroupName.isEmpty())
        return;
    for (const QString &entry : strAgioList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        // An entry without a colon is skipped; the name must match with case, and the first match
        // ends the search.
        if (colon < 0 || entry.left(colon) != cMtl.GroupName)
            continue;
        cMtl.SetAgio(vb::Val(entry.mid(colon + 1)));
        return;
    }
}

std::vector<int> UpdateMtlPrice(const MtlLines &lines, const QString &strField, double dValue, const QString &agioList)
{
    std::vector<int> changed;
    for (int i = 0; i < int(lines.size()); ++i) {
        const auto &line = lines[i];
        if (!line)
            continue;
        // The try stands inside the loop so that one failing line does not stop those after it.
        // The index is added last, which keeps a failed line out of the result.
        try {
            if (strField == QLatin1String("Cess")) {
                line->Cess = dValue;
            } else if (strField == QLatin1String("Agio")) {
                line->AgioFlag = mdlMtl::GetAgioFlag(line->Code);
                UpdateMtlAgio(*line, line->AgioFlag == 1 ? dValue : 1, agioList);
            } else if (strField == QLatin1String("Amount")) {
                line->SetAmount(dValue * line->Amount());
            }
            line->IsSaved = false;
            changed.push_back(i);
        } catch (const std::exception &e) {
            mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("UpdateMtlPrice"),
                                 QStringLiteral("line %1").arg(i + 1), 0, QString::fromUtf8(e.what()));
        }
    }
    return changed;
}

bool ProcBacthEdit(const MtlLines &selected, QString &message, bool &changed)
{
    changed = false;
    // Tests the list, not its entries: a list of nulls still asks for the ratio and ends with
    // `changed` false.
    if (selected.empty()) {
        message = QStringLiteral("请选择要打折的数据行！");
        return false;
    }
    bool cancelled = false;
    const QString answer =
        ui::Say().Input(QStringLiteral("请输入打折比例！"), QStringLiteral("打折比例"), QStringLiteral("1"), &cancelled);
    bool numeric = false;
    const double ratio = answer.trimmed().toDouble(&numeric);
    if (!numeric || ratio == 0)
        return true;
    for (const auto &line : selected) {
        if (!line)
            continue;
        line->SetAgio(ratio);
        line->IsSaved = false;
        changed = true;
    }
    return true;
}

} // namespace mdlLineEdit
