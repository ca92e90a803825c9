#pragma once
// The posting engine sits below the goods subsystem and reaches two of its routines through
// GoodsServices. The program and every test that posts stock call this once at start-up.

namespace mdlMtl {

// Hands UpdateGridRowToMtl and UpdateCKKCRow to the engine; calling it again is harmless.
void RegisterGoodsServices();

} // namespace mdlMtl
