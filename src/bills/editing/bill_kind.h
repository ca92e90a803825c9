#pragma once
// One bill kind (a row of OrderList): the bill type it makes, its caption, numbering, direction,
// business and layouts, as a bill of the kind is started, read and stored by.

#include <QString>

struct BillKind
{
    int KindID = 0;
    int OrderType = 0;
    int GridType = 0;
    int ChildGridType = 0; // the layout of the lines; 0 when the kind shows none
    int RelGridType = 0;
    int BusinessType = 0;  // 1 purchasing, 2 sales, …
    int InOutType = 0;     // +1 stock in, -1 stock out, 0 neither
    int SoftID = 0;
    QString Caption;
    QString PreCode;       // number prefix
    QString Format;        // date part of the number
    QString RptFileName;
    QString ParentPath;

    // The kind `kindId` from the system database (gDbSys); false when there is no such kind or it
    // cannot be read (a failure is logged), `kind` then unchanged. Layouts 5, 6, 9, 19 and 20 of editions 19 and 20 are their edition's
    // own (edition × 1000 added), as the bill window lays them.
    static bool Read(int kindId, BillKind &kind);
};
