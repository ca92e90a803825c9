/*
 * Walks the sheet cell by cell, looking up the parameters that the user text names and writing
 * their values as the cell's text.
 */
#include "printing/rpt_user_value.h"

namespace mdlRpt {

void CalcRptUserValue(rpt::RptSheet &sheet, const vb::OrderedDict<QString> &dicParms)
{
    for (int r = 1; r <= sheet.Rows(); ++r)
        for (int c = 1; c <= sheet.Cols(); ++c) {
            const QString t = sheet.UserText(r, c).toLower().trimmed();
            if (t.isEmpty())
                continue;
            if (!t.contains(u'|')) {
                if (const QString *value = dicParms.Item(t))
                    sheet.SetText(r, c, *value);
                continue;
            }
            // With code = "A1" and name = "Bolt", "Code|Name" gives "A1Bolt"; a part that is no
            // key adds nothing.
            QString joined;
            for (const QString &part : t.split(u'|'))
                if (const QString *value = dicParms.Item(part))
                    joined += *value;
            sheet.SetText(r, c, joined);
        }
}

} // namespace mdlRpt
