/*
 * Builds the font from an ordered family list; Qt uses the first family installed.
 */
#include "shell/song_font.h"

#include <QStringList>

QFont SongFont(int pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}
