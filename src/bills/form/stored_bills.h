#pragma once
// Deleting and voiding a stored bill of any type: a bill with goods lines goes through the posting
// engine (stock, cost, source bills and partner totals recounted in the same transaction), any
// other bill through its header store.

#include <QString>

class clsOrder;

namespace BillPosting {

// On false `why` says why in Chinese: the engine's reason, or the refusal of a bill another
// workstation changed since it was read; "" when the store gave none.
bool DeleteStoredBill(clsOrder &order, QString &why);
bool VoidStoredBill(clsOrder &order, QString &why);

} // namespace BillPosting
