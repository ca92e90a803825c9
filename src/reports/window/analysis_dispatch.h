#pragma once
// The point where the built-in analyses (report definitions with BuildType 1) plug into the report
// window: one builder per grid kind. A run of such a report finds the builder of its grid kind and
// hands it the window's period, conditions and options; the builder fills the grid and leaves its
// rows in the run's row set. A grid kind without a builder runs nothing.
#include "platform/db/sql_condition.h"
#include "platform/sys/ordered_dict.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class FlexGrid;
class Recordset;

namespace mdlRpt {

struct AnalysisRun {
    int GridType = 0;
    FlexGrid *Grid = nullptr;
    // The result rows; the builder may replace them.
    std::unique_ptr<Recordset> *Rs = nullptr;
    // Named values for printing the result; the builder may fill them.
    vb::OrderedDict<QString> *RptValues = nullptr;
    QDateTime Start, End; // the pickers of the shown frame (invalid without date pickers)
    int Year = 0;         // the year box of the shown frame
    int Period = 0;       // the month or quarter chosen in the shown frame, 0 for none
    QString PeriodText;   // the chosen entry as shown ("3月", "2季度"), "" for none
    SqlCondition Where;   // the period followed by the field conditions
    SqlCondition Fields;  // the field conditions alone
    QString ProjectName;  // the project field ("" for none)
    QString GroupColumns; // "CLCode,Unit,CLName,XHType " and the colour, size and batch columns
    bool SubTotals = false, Totals = false; // the shown option boxes
    int ShowXJValue = 0, ShowZJValue = 0;   // the boxes' own values, shown or not
    int ShowZero = 0, QMShowZero = 0, ShowSizeColor = 0, ShowPiHao = 0, Megre = 0, HideBF = 0;
    int TipDays = 30;
    // The report's own query as composed for the window (the payment-type analyses read it).
    QString ComposedSql;
    QVariantList ComposedParams;
    // A builder that leaves a query instead of rows (the stock detail ledgers) puts it here; the
    // window then shows it page by page.
    QString ResultSql;
    QVariantList ResultParams;
    // What the window shows in its status line after the run ("" for nothing).
    QString Status;
    // A refusal the window shows in a message box, putting the focus on the period box ("" for none).
    QString Message;
};

using AnalysisBuilder = std::function<void(AnalysisRun &run)>;

// Registers (or replaces) the builder of a grid kind.
void RegisterAnalysis(int gridType, AnalysisBuilder builder);
// The builder of a grid kind, or none.
const AnalysisBuilder *FindAnalysis(int gridType);
// Forgets every builder (tests).
void ClearAnalyses();

} // namespace mdlRpt
