#pragma once
// The pictures of a cell's drop button, raised and pressed: the "..." button the grid draws on a
// button cell, for the cells whose picker a window opens itself.

class QPixmap;

namespace mdlGridEx {

// 18 × 16 pixels; `pressed` gives the sunken button.
const QPixmap &DropButtonPicture(bool pressed);

} // namespace mdlGridEx
