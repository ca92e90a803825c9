#pragma once
// One line of a receipt, payment or fee bill: it either settles a source bill (number, type, date
// and total of that bill, with the amounts due, outstanding, returned, paid now and written off
// now) or records a fee (type and name). Fee grids keep one per row.

#include <QString>

class Recordset;

class clsFee
{
public:
    int ID = 0;
    QString BillCode;        // bill the line belongs to
    QString RelBillCode;     // source bill the line settles
    QString RelBillDate;
    double RelTotalPrice = 0;
    int RelOrderType = 0;
    double YSFMoney = 0;     // amount due of the source bill
    double WSFMoney = 0;     // amount of the source bill still outstanding
    double YTMoney = 0;      // amount returned
    double BCSFMoney = 0;    // received or paid with this bill
    double BCJHMoney = 0;    // written off with this bill
    QString Remark;
    QString Memos;
    QString FeeType;
    QString FeeName;

    // Exchanges the record with the current row of rs by column name (bLoad true reads the row,
    // false writes it), in the row set's column order; other columns are skipped both ways.
    // On load a source date that does not read as a date becomes the present moment. Neither moves
    // nor updates rs. Traps nothing: the first failing column ends the exchange with a VbError
    // (DbError 3021 without a current row, 13 for a value its column refuses, 6 for a whole number
    // beyond 32 bits), the columns before it already exchanged.
    void Serial(bool bLoad, Recordset &rs);
};
