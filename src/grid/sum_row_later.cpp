/*
 * Blanks the total row and fills it from a zero timer, comparing run numbers to notice a newer
 * request.
 */
#include "grid/sum_row_later.h"

#include "platform/grid/flexgrid.h"

#include <QTimer>

namespace mdlGridEx {

void SumRowLater::Start(QObject *context, FlexGrid &grdSum, std::function<bool()> total, std::function<void()> fallback)
{
    const unsigned long long run = ++mRuns;
    for (int c = 0; c < grdSum.Cols(); ++c)
        if (grdSum.Rows() > 0)
            grdSum.SetTextMatrix(0, c, QString());
    // The callback uses this object, which must live as long as `context`.
    QTimer::singleShot(0, context, [this, run, total = std::move(total), fallback = std::move(fallback)] {
        if (run == mRuns && !total())
            fallback();
    });
}

} // namespace mdlGridEx
