#pragma once
// The member line a new member bill (types 46 and 47) opened from a member list carries into the
// bill window.

#include <QString>

class Recordset;
class clsOrder;

namespace mdlSystem {

// For bill types 46 and 47: sets the header's MemGrade from the row's and returns "客户：" +
// customer + " 等级:" + grade + " 可用金额:" + TotalJE + " 可用积分:" + TotalJF. Any other type:
// "" and the header unchanged. A row without those columns throws VbError.
QString GetMemInfoText(clsOrder &header, const Recordset &rs);

} // namespace mdlSystem
