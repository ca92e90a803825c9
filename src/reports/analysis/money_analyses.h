#pragma once
// The built-in analyses of money, amounts and prices. Each fills the report grid of the run and
// leaves its rows in the run's row set; a failure is logged and told in the run's status.
// Directions: the amount and price analyses take 1 for purchases and −1 for sales; receivables,
// payables and ageing 1 for customers and −1 for vendors; the money types 1 for vendors and −1
// for customers.
#include "reports/window/analysis_dispatch.h"

namespace mdlRpt {

// Bank and cash accounts: opening balance, receipts, payments and closing balance of the period.
void AnlyBankIO(AnalysisRun &run);
// Receivables or payables per partner over the period, filtered by the report's field conditions.
void AnlyYSF(AnalysisRun &run, int direction);
// The unsettled amounts of sales issues or purchase receipts per partner in nine age buckets,
// counted in days past due up to today.
void AnlySFB(AnalysisRun &run, int direction);
// The report's own query totalled per partner and base money type.
void AnlyIOMoneyType(AnalysisRun &run, int direction);
// Net quantity and amount per goods in each month of the year, with a total row.
void AnlyIOAmountByMonth(AnalysisRun &run, int direction);
// Highest, lowest and average price per goods in the period, with the partners of the highest and
// the lowest.
void AnlyIOPrice(AnalysisRun &run, int direction);
// A month or quarter against the one before, per goods, with increases and percentages.
void AnlyIOAmountByPeriod(AnalysisRun &run, int direction);
// Sales, cost, tax and gain of each month of the year and the gain's change against the month
// before.
void AnlySalesByMonthInYear(AnalysisRun &run);
// The after-sales services due by today plus the report's reminder days, on the service line of
// `dateColumn` / `periodColumn` ("BYDate1"/"BYPeriod1" or "BYDate2"/"BYPeriod2").
void AnlyCrmWX(AnalysisRun &run, const QString &dateColumn, const QString &periodColumn);

// Adds an empty operation-log row for the year and month for every user without one, so that a
// monthly report of user operations lists every user. False (logged) when it failed.
bool InitUserOper(int year, int month);

// Registers the analyses above under their grid kinds, with the empty ones of the edition's
// asset reports.
void RegisterMoneyAnalyses();

} // namespace mdlRpt
