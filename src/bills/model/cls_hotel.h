#pragma once
// One room, KTV room, dining table or hand tag of a hospitality bill, as its keyed line carries
// it: the room's list price by the hour or by the day, the discount
// rate and the price charged, and how the stay is charged.

#include "bills/model/keyed_line.h"

#include <QString>


class clsHotel
{
public:
    QString Code;         // room code
    QString BillCode;     // the room's open bill
    QString OrderCaption;
    double Agio = 0;        // discount rate; 0 counts as 1
    int HourJF = 0;         // 1: charged by the hour
    double OriginPrice = 0; // list price
    double Price = 0;       // price charged
    double PriceHour = 0;   // the room's price per hour
    double PriceDay = 0;    // the room's price per day
    int RateType = 0;

    // The list price becomes the hourly price when the room is charged by the hour, else the
    // daily price; the price charged is the list price at the discount rate.
    void UpdatePrice();

    // Exchanges the record with `line` by key, ignoring case (bLoad true reads the values, false
    // writes them: prices rounded to 4 places); a member the line has no key for is passed over.
    void SerialLine(KeyedLine &line, bool bLoad);
};
