/*
 * Takes the first batch number in descending text order from v_cjio and numbers the lines upward
 * from it. Each check that can fail comes before the loop that writes, so a false return leaves
 * the lines as they were.
 */
#include "bills/lines/auto_batch.h"

#include "bills/model/cls_mtl.h"
#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"

namespace mdlLineEdit {

bool ProcAutoPiHao(const MtlLines &lines, int orderType, const QString &billCode, QString &why)
{
    if (!gDbData) {
        why = QStringLiteral("没有打开的账套");
        return false;
    }
    // Lines without a batch number sort apart on the two engines; they count as 0 either way.
    auto rs = gDbData->OpenRecordset(QStringLiteral("SELECT PiHao FROM v_cjio WHERE OrderType = ? AND BillCode <> ? "
                                                    "AND COALESCE(PiHao, '') <> '' ORDER BY PiHao DESC"),
                                     {orderType, billCode});
    if (!rs) {
        why = gDbData->LastError();
        return false;
    }
    QString greatest;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        greatest = rs->Text(QStringLiteral("PiHao")).trimmed();
    }
    bool numeric = true;
    // No stored number means a start at 0, so the first line gets 00000001. Otherwise 00000041 is
    // read as 41, and two lines get 00000042 and 00000043.
    qint64 counter = greatest.isEmpty() ? 0 : greatest.toLongLong(&numeric);
    if (!numeric) {
        why = QStringLiteral("批号 %1 不是数字").arg(greatest);
        return false;
    }
    for (const auto &line : lines) {
        // Null entries are passed over before the counter moves, so they leave no gap.
        if (!line)
            continue;
        ++counter;
        line->PiHao = QStringLiteral("%1").arg(counter, 8, 10, QLatin1Char('0'));
    }
    return true;
}

} // namespace mdlLineEdit
