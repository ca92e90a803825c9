#pragma once
// The member card at the front desk: the card number typed into the header brings the member's
// guest data and discount into the seat's bill record, and the discount prices the bill's goods
// and service lines (never its room lines).

#include "bills/model/bill_lines.h"
#include "bills/model/cls_hotel.h"

#include <QString>

#include <vector>

class DbTool;

namespace mdlHotelDesk {

// Reads the member of card `code` into `working`: code, name, grade, address, identity data,
// telephone (the phone, else the mobile), sex and the card's discount rate as the bill's Agio (a
// rate of 0 or none leaves the bill's). "" or the refusal "编号" + code + "不存在，请重新输入!".
QString ReadMemberCard(DbTool &db, const QString &code, clsHotel &working);

// The discount `agio` on the goods and service lines of `lines`: every line but room lines, timed
// rooms and the minimum-consumption top-up, and goods whose discounts are switched off (AgioFlag 0
// in the goods list) keep their price. A line changed counts as not stored. The indexes changed.
std::vector<int> ApplyBillAgio(DbTool &db, const MtlLines &lines, double agio);

// The starting discount of a line taken into the bill of `working`: the bill's rate (the seat's
// or the member card's, 1 when 0) on a room charge (IsRoom 1) and on goods that take discounts
// (AgioFlag of the goods list; a code the list lacks takes none), else 1. Sets the line's
// AgioFlag and Agio. Throws nothing: a failed read counts as a goods the list lacks.
void StartingAgio(DbTool &db, clsMtl &line, const clsHotel &working);

} // namespace mdlHotelDesk
