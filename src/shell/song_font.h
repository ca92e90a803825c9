#pragma once
// "宋体", the font the windows were designed in. Where it is not installed, the sans CJK face stands
// in, whose Latin letters match the rest of the desktop.

#include <QFont>

QFont SongFont(int pointSize, bool bold = false);
