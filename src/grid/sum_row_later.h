#pragma once
// The total row of a long list, filled just after its first rows show: the rows come first, and
// a total still to come belongs to the query that asked for it, never to a later one.

#include <functional>

class FlexGrid;
class QObject;

namespace mdlGridEx {

class SumRowLater
{
public:
    // Blanks row 0 of `grdSum` and, once the events queued now are handled, runs `total` (one
    // aggregate statement, say); when it gives false, `fallback` totals the rows another way.
    // Nothing runs when `context` is gone by then, or a later Start or Drop came first.
    void Start(QObject *context, FlexGrid &grdSum, std::function<bool()> total, std::function<void()> fallback);
    // Drops the total still to come: the list is filled again.
    void Drop() { ++mRuns; }

private:
    unsigned long long mRuns = 0;
};

} // namespace mdlGridEx
