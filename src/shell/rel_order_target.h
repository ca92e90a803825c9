#pragma once
// What the source-bill picker hands its choice to: the bill window being entered.

#include <QString>

class FlexGrid;

class RelOrderTarget
{
public:
    virtual ~RelOrderTarget() = default;
    // The selected rows of `grdSrc` are source bills (columns "Code" and "OrderType").
    virtual bool InsertRelOrderInfo(FlexGrid &grdSrc) = 0;
    // One source line (goods code and line ID) or, with lngID 0, every unexecuted line of the bill.
    virtual bool InsertMtlByRelOrder(const QString &sCode, int lngOrderType, const QString &sCLCode = {},
                                     qint64 lngID = 0) = 0;
    // Every payment-requisition line naming bill `sCode` of type `lngOrderType`.
    virtual bool InsertFeeBySQD(const QString &sCode, int lngOrderType) = 0;
};
