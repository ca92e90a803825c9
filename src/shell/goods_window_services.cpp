/*
 * Keeps the re-code function in one function-local static that the setter replaces and the getter
 * returns by reference.
 */
#include "shell/goods_window_services.h"

#include <utility>

namespace GoodsWindowServices {

namespace {

ReCodeGridFn &reCodeGrid()
{
    static ReCodeGridFn fn;
    return fn;
}

} // namespace

void SetReCodeGrid(ReCodeGridFn fn)
{
    reCodeGrid() = std::move(fn);
}

const ReCodeGridFn &ReCodeGrid()
{
    return reCodeGrid();
}

} // namespace GoodsWindowServices
