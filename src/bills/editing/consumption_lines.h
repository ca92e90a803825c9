#pragma once
// Returning and giving away a consumption line of a bill: a returned line is marked and gets a
// negative twin below it; a given line costs nothing. Neither applies to a return line, nor to
// the room line of the seat the bill is open on. The bill's lines in memory change; the next
// store writes them.

#include "bills/model/cls_mtl.h"

#include <QString>

namespace mdlConsumption {

// Whether a line may go on, and if it is the room line of another room, the question for the
// reason (its prompt and the proposed answer).
struct LineCheck {
    QString Refusal;
    QString ReasonPrompt;
    QString ReasonDefault;
    bool Allowed() const { return Refusal.isEmpty(); }
};

QString NoReturnLineText(); // the cursor is on no line
QString NoGiftLineText();

// The code of the room the bill is open on: the seat's at the front desk (`seatCode`, when the
// window works for a seat), else the bill header's.
QString OwnRoomCode(const QString *seatCode, const QString &headerCode);

// The own room compares as codes do, without case.
LineCheck CheckReturn(const clsMtl &line, const QString &ownRoomCode);
LineCheck CheckGift(const clsMtl &line, const QString &ownRoomCode);

// A room line of another room given up for `reason`: its time charging stops.
void StopForReason(clsMtl &line, const QString &reason);
// Marks the line returned and gives its negative twin at the bill's discount rate (0 counting as 1).
clsMtl ReturnLine(clsMtl &line, double billAgio);
// The line costs nothing from now on; it stays what it was for the store (stored or new).
void GiftLine(clsMtl &line);

} // namespace mdlConsumption
