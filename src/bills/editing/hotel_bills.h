#pragma once
// The data services of the front desk: which bill kind a front-desk step opens in the running
// edition, the totals of a bill and of the seats billed together, reading a seat by its code, the
// minimum-consumption top-up line, storing a bill's consumption lines with the technicians' rotation
// and the rooms taken into the bill, and stopping or restarting the time charging of a line.
// The routines return what they have to say; the bill window shows it.

#include "bills/model/bill_lines.h"
#include "bills/model/cls_hotel.h"

#include <QString>

#include <memory>
#include <optional>

class DbTool;
class clsMtl;

namespace mdlHotel {

// The name of the top-up line that brings a bill up to its minimum consumption.
QString MinConsumeName();

// The bill type a front-desk command opens in the running edition; a seat that is a hotel room
// (isHotel nonzero) always takes the hotel edition's. 0 for a command without one.
int GetHotelOrderType(int msgID, int isHotel);

// A bill's consumption summed from its lines: after discount, and at list price.
struct BillSums {
    double SumPrice = 0;
    double SumHK = 0;
};
// Reads the sums of the lines of `billCode`; nothing when the query fails.
std::optional<BillSums> QueryBillSums(DbTool &db, const QString &billCode);
// Rewrites the totals of the bill header from its lines and, when given, into `room`. "" or what
// went wrong.
QString CalcHotel(DbTool &db, const QString &billCode, clsHotel *room);
// The open bills of the room's group (the room, its main seat and the seats joined to either),
// read from the edition's seat view, each bill counted once: their receivable (rounded), deposit
// and list amount go into the room. With `recompute` each bill's totals are rewritten first.
QString CalcHotels(DbTool &db, clsHotel &room, bool recompute);

// The seat whose `column` equals `code` in `table`, a seat table or view of the front desk;
// nothing when no row matches or the names are not the front desk's own.
std::unique_ptr<clsHotel> GetHotelByCode(DbTool &db, const QString &code, const QString &table, const QString &column);

// The seats of a seat table or view in list order, with their prices worked out; nothing when
// the table is not the front desk's own or the read fails.
std::optional<std::vector<clsHotel>> LoadHotelInfo(DbTool &db, const QString &table);

// The consumption lines of a bill from the line table or the line view, in bill order, marked
// stored; from the view a line's remark is the line's own. Nothing when the read fails.
std::optional<MtlLines> LoadPropMtlRs(DbTool &db, const QString &table, const QString &billCode);

// Which lines of a list shown by bill (the checkout's lines of a group, in list order) stay
// visible when the bill `billCode` is chosen: every line when it is empty, else the lines of that
// bill (numbers compared as codes are, without case; a row without a line is hidden).
std::vector<bool> UpdateGridShow(const MtlLines &lines, const QString &billCode);

// Adds the top-up line at MinConsume less TotalPrice, or rewrites the bill's one if it has it.
QString AddMinConsumeLine(DbTool &db, const clsHotel &room);
// Removes the bill's top-up line.
QString DelMinConsumeLine(DbTool &db, const clsHotel &room);

// Replaces the stored lines of the room's bill by `lines` in one transaction: numbered from
// `firstNo` on, a stored line keeping its ID and new ones taking the next, PrintFlag 1 for the
// stored and 0 for the new; a new rotation technician line sends its technician to the end of the
// rotation and marks him busy, a room taken into the bill becomes in use by it, the bill's goods
// leave stock in the default warehouse (PostConsumptionStock); then the bill's totals. The lines carry their new IDs and
// the room its totals afterwards. "" or what went wrong, and then nothing is stored.
QString SaveXFMX(DbTool &db, MtlLines &lines, int firstNo, clsHotel &room);
// The operation-log text of a room line whose price changed from `before` to `after`; SaveXFMX
// writes it (under the room's Code and OrderCaption, while the log is on) for every stored room
// line whose price it changes, in the same transaction.
QString RoomPriceLogText(double before, double after);

// A technician given a rotation line ("轮单") goes to the end of the rotation.
void UpdateJSByMtl(DbTool &db, const QString &code, const QString &assignment);
// A busy technician becomes idle.
void SetJSIdle(DbTool &db, const QString &code);

// What stopping or restarting the time charging of a line came to.
enum class StopResult {
    NotSaved,  // the line is not stored yet: StopNotSavedText()
    NotTimed,  // goods: nothing to stop
    Changed,   // stored; StopChangedText() to tell
    Failed,    // the statement failed (logged)
};
QString StopNotSavedText();
QString StopChangedText();
// The question before the change: stop (1) or restart (0).
QString StopQuestion(int stop);
// Whether the line can be stopped or restarted at all (asked before the question).
StopResult CheckStopJS(const clsMtl &line);
// Stops (1) or restarts (0) the time charging of a stored technician, room or timed line; a
// technician line also frees its technician.
StopResult ProcEditStopJS(DbTool &db, clsMtl &line, int stop);

} // namespace mdlHotel
