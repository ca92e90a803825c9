#pragma once
// The header field rows of a bill kind, as the bill window and the bill query window read them:
// each field definition of the kind (OrderField) with the layout constants of the kind
// (OrderList) repeated on every row, ordered by Row and Col.

#include <memory>

class Recordset;

namespace mdlOrderFields {

// The rows of kind `kindID` on the system database; null without one or on a failed query.
std::unique_ptr<Recordset> OpenOrderListFields(int kindID);

} // namespace mdlOrderFields
