#pragma once
// What a front-desk bill prints with: the header row of the operation (the bill of the seat, the
// deposit receipt, the checkout with its money figures, the counter sale) with the computed
// columns the templates address (CodeList, YJMoney, GZMoney, ZLMoney, YHMoney, BKZFMoney,
// BeginDate, DJQMoney, SSMoney, TotalSumHK, TotalPrice), its consumption lines with SumHK and
// SumYH, and the company data as "l_" parameters. Every value is bound.

#include "bills/model/cls_hotel.h"

#include <QString>
#include <QStringList>

class DbTool;
namespace rpt {
struct ReportData;
}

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
// `error` when the header cannot be read.
bool BuildDeskPrintData(DbTool &db, const DeskPrintInput &in, rpt::ReportData &data, QString &error);

} // namespace mdlHotelDesk
