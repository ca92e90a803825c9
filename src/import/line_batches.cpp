/*
 * Offers one grid as a single batch; held by reference, it must outlive the returned function.
 */
#include "import/line_batches.h"

namespace mdlIO {

LineBatches GridBatch(FlexGrid &rows)
{
    return [&rows](const LineBatchFn &take, QString *) {
        take(rows);
        return true;
    };
}

} // namespace mdlIO
