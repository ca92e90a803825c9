#pragma once
// What the bill window's detail grid lists: the per-unit (anti-counterfeit) codes of a stock
// bill's goods, kept in JXC_IOCKCJBAnti, and the approval history of a bill approved through a
// flow.

#include "bills/engine/auth_step.h"
#include "bills/model/anti_code_row.h"

#include <QList>
#include <QString>

class DbTool;
class clsOrder;

namespace mdlJxc {

// The bill's stored code rows become `rows`: one transaction joining the caller's, so a bill save
// that calls it stores its codes with it or not at all.
bool SaveDetail(const AntiCodeRows &rows, const clsOrder &order);
bool SaveDetail(DbTool &db, const AntiCodeRows &rows, const clsOrder &order);

// The bill's stored code rows, in the order they were stored. False (logged) when they cannot be
// read; `rows` is then empty.
bool LoadDetail(const clsOrder &order, AntiCodeRows &rows);
// The approval steps of the bill (object type `objectType`, the bill's flow and ID) in step order.
// False (logged) when they cannot be read; `steps` is then empty.
bool LoadOrderAuth(int objectType, const clsOrder &order, AuthSteps &steps);

} // namespace mdlJxc
