#pragma once
// The print lines of a bill with its sizes spread over columns, built for one print and kept by
// nobody else (two workstations printing at once never see each other's lines).

#include <QHash>
#include <QList>

#include <memory>

class Recordset;

namespace mdlJxc {

// What the window shows of one line beyond its stored columns: the quantities of its sizes in
// column order and its pieces per carton.
struct PrintSizes
{
    QList<double> Amounts;
    double PerJS = 0;
};

// Every row of `lines` (one per stored line, with its "ID") followed by "M1" … "M<sizeCount>" and
// "PerJS" from `sizes` under the line's ID; a line the window did not show gets empty sizes.
std::unique_ptr<Recordset> LinesWithSizes(Recordset &lines, const QHash<qint64, PrintSizes> &sizes, int sizeCount);

} // namespace mdlJxc
