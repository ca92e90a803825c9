#pragma once
// The quantity of one colour and size of a goods on a bill, filed under Key().

#include <QString>

class clsMtlSL
{
public:
    QString BillCode;
    QString CLCode;   // goods code
    int ObjID = 0;    // owning line
    int SizeID = 0;
    int ColorID = 0;
    double SL = 0;    // quantity of this colour and size

    // ColorID "_" SizeID, e.g. "3_12".
    QString Key() const;
};
