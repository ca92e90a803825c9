#pragma once
// What a front-desk bill prints with: the header row of the operation (the bill of the seat, the
// deposit receipt, the checkout with its money figures, the counter sale) with the computed
// columns the templates address (CodeList, YJMoney, GZMoney, ZLMoney, YHMoney, BKZFMoney,
// BeginDate, DJQMoney, SSMoney, TotalSumHK, TotalPrice, JZBillCode), its consumption lines with
// SumHK and SumYH, and the company data as "l_" parameters; the kitchen tickets of a consumption
// bill, one per kitchen printer; the printed mark of its lines. Every value is bound.

#include "bills/model/cls_hotel.h"
#include "platform/report/report_data.h"

#include <QString>
#include <QStringList>

#include <vector>

class DbTool;

namespace mdlHotelDesk {

struct DeskPrintInput
{
    int MsgID = 0;          // the operation the window was opened for
    bool Saved = false;     // the window has saved its bill
    bool PrintNew = false;  // only lines not printed yet, without rooms
    bool ByGroup = false;   // lines ordered by goods group first
    clsHotel Working;       // the window's record
    clsHotel Caller;        // the record the window was opened with
    QStringList GroupBills; // checkout: the bills of the left list
    QStringList SeatCodes;  // the codes of the lines grid (opening: the seats opened)
    QString HeaderTable;    // the kind's table
    QString LineTable;      // the kind's line table, or the line view
};

// Opens the header and line rows and reads the parameters into `data`; false with the reason in
// `error` when the header cannot be read. A checkout's header also carries the settlement's number
// as JZBillCode (settled bills carry it as RelBillCode, the settlement row as its BillCode).
bool BuildDeskPrintData(DbTool &db, const DeskPrintInput &in, rpt::ReportData &data, QString &error);

// The consumption bill's lines for one kitchen printer: the header of the bill, and the lines of
// goods whose goods group names that printer (Pub_CJGroup.DftPrint) and that have not been printed
// yet, in the order they were taken.
struct KitchenTicket
{
    QString Printer;
    rpt::ReportData Data;
};

// The tickets of the bill in `in` (its consumption print), one per printer in name order; none
// when no new line belongs to a group with a printer. False with the reason when the rows cannot
// be read.
bool BuildKitchenTickets(DbTool &db, const DeskPrintInput &in, std::vector<KitchenTicket> &tickets, QString &error);

// Marks every consumption line of bill `billCode` in `lineTable` printed (PrintFlag 1), so the
// next print of new consumption leaves them out. "" or the reason it failed.
QString MarkLinesPrinted(DbTool &db, const QString &lineTable, const QString &billCode);

// The bill whose consumption lines a print of `in` shows.
QString PrintedBill(const DeskPrintInput &in);

} // namespace mdlHotelDesk
