#pragma once
// The shared pictures of the workbench's function icons: one picture per command key (the command
// id followed by "K", e.g. "1084K"), so that the icon tables can name a picture by key; the
// designed pictures come in a fixed order, so that the built-in lists name them by their 1-based
// place. The pictures are drawn by the program: a coloured tile with one character of the
// command, the colour telling the business area. A command without a picture of its own shows
// the picture of its page's area.

#include <QColor>
#include <QIcon>
#include <QString>

class FunctionIcons
{
public:
    // The one list of the run, drawn on first use (needs a GUI application).
    static const FunctionIcons &Shared();

    // How many pictures the designed list holds, the ones the built-in lists count.
    static int Count();
    // The key of the designed picture at `position` (1-based); "" outside the list.
    static QString KeyAt(int position);
    // True when a picture of its own has exactly this key (case-sensitive).
    static bool HasKey(const QString &key);

    // The picture of `key`, or a null icon when none has that key.
    QIcon Icon(const QString &key) const;
    // The picture of `key` on workbench page `page`: its own, or else the picture of the page's
    // area; never null.
    QIcon PageIcon(const QString &key, int page) const;
    // The designed picture at `position` (1-based), or a null icon.
    QIcon IconAt(int position) const;

    // A rounded tile in `color` with `glyph` drawn on it, at 32 and 64 pixels; the workbench's page
    // tabs and report list use the same kind of picture.
    static QIcon Tile(const QString &glyph, const QColor &color);

private:
    FunctionIcons();
    QList<QIcon> m_icons;
    QList<QIcon> m_areaIcons;
};
