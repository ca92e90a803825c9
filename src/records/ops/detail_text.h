#pragma once
// The record as plain text for the list window's detail tab: one line per shown column of the
// grid kind's layout ("caption: value"), the first 19 layout items in the first text, the later
// ones in the second; the layout's last item is not shown.

#include <QString>

class Recordset;

namespace mdlDoc {

struct DetailText
{
    QString First;
    QString Second;
};

// False (texts untouched) when the row set is missing or empty. A layout column the row set lacks
// is skipped. The layout is gcolGridDisp's entry for `lngGridType`.
bool FillDetailInfo(const Recordset *rs, int lngGridType, DetailText &text);

} // namespace mdlDoc
