#pragma once
// A block of report cells, rows and columns counted from 1 and both ends included.

namespace rpt {

struct RptRange
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    bool contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    bool intersects(const RptRange &o) const { return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2; }
    bool isSingle() const { return r1 == r2 && c1 == c2; }
    bool operator==(const RptRange &o) const = default;
    // The same block with its corners in order.
    RptRange normalized() const
    {
        return {r1 < r2 ? r1 : r2, c1 < c2 ? c1 : c2, r1 < r2 ? r2 : r1, c1 < c2 ? c2 : c1};
    }
};

} // namespace rpt
