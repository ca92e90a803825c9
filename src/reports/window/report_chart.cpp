/*
 * Turns a result row set into numbered slices and draws them as a pie. ChartSlices reads the rows
 * once, building each label and parsing each amount; ShowPie takes that list, replaces the series
 * the chart held and works out the shares itself. Slices and legend entries are matched by
 * position alone.
 */
#include "reports/window/report_chart.h"

#include "grid/grid_loading.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"

#include <QChart>
#include <QFont>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>

namespace mdlRpt {

QVector<ChartSlice> ChartSlices(Recordset &rs)
{
    QVector<ChartSlice> out;
    // Returning here comes before the column check, so an empty row set raises no error even when
    // the columns are missing.
    if (rs.RecordCount() == 0)
        return out;
    // A row set without the two columns makes no chart.
    const int name = rs.FieldIndex(QStringLiteral("Name"));
    const int sum = rs.FieldIndex(QStringLiteral("SumCount"));
    if (name < 0 || sum < 0)
        throw DbError(3265, QStringLiteral("图表需要 Name 与 SumCount 两列"));
    int i = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const QString amount = mdlGridEx::CellText(rs.Field(sum));
        ++i;
        out.push_back({QStringLiteral("%1. %2[%3]").arg(i).arg(mdlGridEx::CellText(rs.Field(name)), amount),
                       vb::Val(amount)});
    }
    return out;
}

void ShowPie(QChart &chart, const QVector<ChartSlice> &slices, const QString &title)
{
    if (slices.isEmpty())
        return;
    chart.removeAllSeries();
    auto *series = new QPieSeries(&chart);
    double total = 0;
    for (const ChartSlice &s : slices)
        total += s.Value;
    QFont font;
    font.setPointSize(10);
    for (const ChartSlice &s : slices) {
        QPieSlice *slice = series->append(s.Label, s.Value);
        // Amounts 1 and 3 give 25.00% and 75.00%; a total of zero or less gives 0.00% instead of a
        // division by zero.
        const double share = total > 0 ? s.Value / total : 0;
        slice->setLabel(QString::number(share * 100, 'f', 2) + QLatin1Char('%'));
        slice->setLabelFont(font);
        slice->setLabelPosition(QPieSlice::LabelOutside);
        slice->setLabelVisible(true);
    }
    // The series has to be in the chart before its legend markers are fetched below.
    chart.addSeries(series);
    chart.setTitle(title);
    chart.legend()->setVisible(true);
    // The legend names the slices; their labels carry the shares.
    const auto markers = chart.legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < slices.size(); ++i)
        markers.at(i)->setLabel(slices.at(i).Label);
}

} // namespace mdlRpt
