#pragma once
// The rows an import hands to a bill's lines, a batch at a time, so that a sheet of any length
// is never held whole: first the import grid itself with the rows to take selected, then, when
// all rows of a sheet longer than the grid are taken, grids of the rows after it as read from
// the file (the same columns and keys, every row selected), each dropped before the next is read.

#include <QString>
#include <functional>

class FlexGrid;

namespace mdlIO {

// Takes one batch; false stops the reading there (not an error).
using LineBatchFn = std::function<bool(FlexGrid &rows)>;
// Hands every batch to `take` in order; false with a message when the file could not be read to
// its end (the batches before it were handed over).
using LineBatches = std::function<bool(const LineBatchFn &take, QString *error)>;

// The one grid as the only batch.
LineBatches GridBatch(FlexGrid &rows);

} // namespace mdlIO
