#include "bills/lines/line_discounts.h"

#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "core/error_log.h"
#include "goods/goods_lookups.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"

#include <QStringList>

namespace mdlLineEdit {

void UpdateMtlAgio(clsMtl &cMtl, double dAgio, const QString &strAgioList)
{
    cMtl.SetAgio(dAgio);
    if (cMtl.GroupName.isEmpty())
        return;
    for (const QString &entry : strAgioList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0 || entry.left(colon) != cMtl.GroupName)
            continue;
        cMtl.SetAgio(vb::Val(entry.mid(colon + 1)));
        return;
    }
}

void UpdateMtlPrice(FlexGrid &grid, const QString &strField, double dValue, const QString &agioList)
{
    if (grid.ColIndex(strField) < 0)
        return;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const auto line = grid.RowObject<clsMtl>(r);
        if (!line)
            continue;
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
            mdlMtl::AttachLine(grid.Model(), line, r, true);
        } catch (const std::exception &e) {
            mdlFile::WriteErrLog(QStringLiteral("dlgOrder"), QStringLiteral("UpdateMtlPrice"),
                                 QStringLiteral("row %1").arg(r), 0, QString::fromUtf8(e.what()));
        }
    }
}

bool ProcBacthEdit(FlexGrid &grid, QString &message)
{
    QList<int> rows;
    for (int i = 0; i < grid.SelectedRows(); ++i)
        if (const int r = grid.SelectedRow(i); r >= grid.FixedRows() && r < grid.Rows())
            rows << r;
    if (rows.isEmpty()) {
        message = QStringLiteral("请选择要打折的数据行！");
        return false;
    }
    const QString answer = ui::InputBox(QStringLiteral("请输入打折比例！"), QStringLiteral("打折比例"), QStringLiteral("1"));
    bool numeric = false;
    const double ratio = answer.trimmed().toDouble(&numeric);
    if (!numeric || ratio == 0)
        return true;
    for (const int r : rows) {
        if (const auto line = grid.RowObject<clsMtl>(r)) {
            line->SetAgio(ratio);
            line->IsSaved = false;
            mdlMtl::AttachLine(grid.Model(), line, r, true);
        }
    }
    return true;
}

} // namespace mdlLineEdit
