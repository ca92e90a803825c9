#pragma once
// The pie chart of a chart report: one slice per result row, in the order of the rows, from the
// columns "Name" (the slice's text) and "SumCount" (its amount).
#include <QString>
#include <QVector>

class QChart;
class Recordset;

namespace mdlRpt {

struct ChartSlice {
    QString Label; // "1. Tea[12.5]": the number, the name and the amount as the row holds it
    double Value = 0; // the leading number of the amount's text, 0 when there is none
};

// The slices of `rs` from its first row; the row set is left after its last row.
QVector<ChartSlice> ChartSlices(Recordset &rs);

// Draws the slices into `chart` as a pie titled `title`, with the legend and each slice's
// percentage ("0.00%") outside it in 10-point type. An empty list leaves the chart as it is.
void ShowPie(QChart &chart, const QVector<ChartSlice> &slices, const QString &title);

} // namespace mdlRpt
