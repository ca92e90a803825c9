#pragma once
// The lines of one bill as the engine posts them: shared with the rows of the window's grid, so
// what the save writes into a line (its new ID, its order number, its cost) shows there as well.

#include <memory>
#include <vector>

class clsFee;
class clsMtl;

using MtlLines = std::vector<std::shared_ptr<clsMtl>>;
using FeeLines = std::vector<std::shared_ptr<clsFee>>;
