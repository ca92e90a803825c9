/*
 * Turns the current row of a row set into caption-and-value lines, using a column layout that is
 * built once per grid kind and then kept in the shared cache.
 */
#include "records/ops/detail_text.h"

#include "grid/grid_layouts.h"
#include "platform/db/recordset.h"

namespace mdlDoc {

bool FillDetailInfo(const Recordset *rs, int lngGridType, DetailText &text)
{
    if (!rs || rs->RecordCount() == 0 || rs->IsEOF() || rs->IsBOF())
        return false;
    auto &cache = mdlGridEx::gcolGridDisp();
    std::shared_ptr<clsGridDisp> &layout = cache[mdlGridEx::GridDispKey(lngGridType)];
    if (!layout)
        layout = std::make_shared<clsGridDisp>();
    // Columns are read on first use.
    if (layout->Count() == 0)
        layout->CreatePage(lngGridType);
    QString first, second;
    // Skipped columns still use up their number: with 25 items, 1 to 19 feed the first text and 20
    // to 24 the second, however many are hidden.
    for (int i = 1; i < layout->Count(); ++i) {
        const clsGridCol &col = layout->Item(i);
        if (col.Hidden || col.Key == QLatin1String("groupname") || !rs->HasField(col.Key))
            continue;
        const QString line = col.Caption + QStringLiteral(": ") + rs->Text(col.Key) + QStringLiteral("\r\n");
        (i < 20 ? first : second) += line;
    }
    text.First = first;
    text.Second = second;
    return true;
}

} // namespace mdlDoc
