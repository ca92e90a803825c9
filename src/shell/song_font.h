#pragma once
// "宋体", the font the windows were designed in. Where it is not installed, the serif CJK face
// stands in, so Chinese and Latin text keep one look.

#include <QFont>

QFont SongFont(int pointSize, bool bold = false);
