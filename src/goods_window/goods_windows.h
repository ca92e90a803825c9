#pragma once
// Registers the goods window with the command dispatcher.
void RegisterGoodsWindows();
