#pragma once
// The text layer of a PDF file the program wrote: each glyph maps back to the character printed.
//
// Qt's PDF writer names each glyph of an embedded font by the first character that maps to it.
// The CJK fonts share some glyphs between an ideograph and its radical form (口 and ⼝, 页 and ⻚),
// and the radicals come first, so copying or searching the text finds radicals where ideographs
// were printed. The maps are mended in the file where it lies; nothing else in it moves.

#include <QString>

namespace rpt {

// The ideograph printed with the glyph of a radical form (U+2E80..U+2FDF) in the font `family`:
// the one that shares the glyph there, else the one Unicode names, else the character itself.
char32_t IdeographOfRadical(char32_t radical, const QString &family);

// Mends the character maps of the file at `path`; false when it cannot be read or written.
bool MendPdfTextLayer(const QString &path);

} // namespace rpt
