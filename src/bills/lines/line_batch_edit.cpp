/*
 * Enters one text into many goods records through the shared column table, without a grid. The key
 * is resolved once, before any line is touched.
 */
#include "bills/lines/line_batch_edit.h"

#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "core/error_log.h"

#include <QVariant>

namespace mdlLineEdit {

bool BatchEditLines(const MtlLines &lines, const QString &key, const QString &text)
{
    const auto columns = MtlColumns::Shared();
    const int field = columns->Field(key);
    if (field < 0)
        return false;
    for (const auto &line : lines) {
        // Stops at the first null entry; lines before it keep the new value, and those after it
        // are not reached.
        if (!line) {
            mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("GridBatchEditMtl"), QString(), 91,
                                 QStringLiteral("a selected row carries no goods line"));
            return false;
        }
        columns->SetText(QVariant::fromValue(line), field, text);
    }
    return true;
}

} // namespace mdlLineEdit
