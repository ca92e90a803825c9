#pragma once
// Bills through their print templates: the templates a bill kind offers in a bill window's
// template box, and printing one bill without preview.

#include <QString>

class QComboBox;
class QPrinter;
class clsOrder;
namespace rpt {
class RptControl;
}

namespace mdlRpt {

// Appends the templates of bill type `lngObjID` (OrderDftRpt, in OrderNo order, the row's ID as
// item data) to the combo box and selects the one remembered under the box's window name, box
// name and bill type; an item equal to `strFileName` wins over the remembered one. A box left
// without items gets `strFileName` as its only item.
void LoadOrderDftRpt(int lngObjID, const QString &strFileName, QComboBox *cmbFile);

// Prints the bill through the template `strFileName` on `printer` (the job printer when null):
// header and lines bound as master and detail when cell (1, 1) holds 1, else the lines alone, and
// the bill's print parameters in their cells. False (logged) when nothing was printed.
bool PrintOrder(const clsOrder &cOrder, rpt::RptControl &rpt, const QString &strFileName, QPrinter *printer = nullptr);

} // namespace mdlRpt
