#pragma once
// What a template is filled with when it prints without preview: the header rows, the detail rows
// and the named values of its parameter cells. Whoever knows the document assembles it; the
// printer service only binds and prints it.

#include "platform/db/recordset.h"
#include "platform/sys/ordered_dict.h"

#include <QString>

#include <memory>

namespace rpt {

struct ReportData
{
    std::unique_ptr<Recordset> Header;
    // Null: the header rows stand in for the detail.
    std::unique_ptr<Recordset> Lines;
    // Lower-case keys, as the parameter cells name them.
    vb::OrderedDict<QString> Parms;
};

} // namespace rpt
