#pragma once
// The look of one report cell: font, alignment, wrap, number style, border lines and colours.
// Cells share their style until one of them changes it (implicit sharing), so a filled report of
// many rows costs one style per distinct look.

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QSharedData>
#include <QString>

namespace rpt {

// Line styles of border lines; the index is the one the designer's line-style list shows.
enum LineStyle : int {
    LineNone = -1, LineThin = 0, LineMedium = 1, LineThick = 2, LineDot = 3, LineDash = 4,
    LineDashDot = 5, LineDashDotDot = 6
};
// Sides of a cell, the index into RptStyle::border.
enum Side : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };
// Alignment values: horizontal 1 left, 2 centre, 3 right; vertical 1 top, 2 centre, 3 bottom.
enum Align : int { AlignNear = 1, AlignCenter = 2, AlignFar = 3 };
// Number styles: how a numeric cell text is shown.
enum NumStyle : int {
    NumGeneral = 0,  // as it is
    NumFixed = 1,    // fixed decimals: 1234.50
    NumPercent = 4,  // times 100 with a per-cent sign: 12.50%
    NumThousands = 5, // thousands separated, fixed decimals: 1,234.50
    NumText = 8,     // text, never reformatted
};
// Financial cells: a head shows the place names of an amount (亿 … 元 角 分) in columns, an
// amount cell shows its digits in the same columns.
enum FinanceKind : int { FinanceNone = 0, FinanceHead = 1, FinanceAmount = 2 };

struct RptStyleData : QSharedData
{
    QString fontName = QStringLiteral("宋体");
    double fontSize = 9; // points
    bool bold = false, italic = false, underline = false;
    int hAlign = AlignNear, vAlign = AlignCenter;
    bool wrap = false;
    int numStyle = NumGeneral;
    int decimals = 0;
    int finance = FinanceNone;
    int border[4] = {LineNone, LineNone, LineNone, LineNone};
    QColor borderColor = Qt::black;
    QColor textColor = Qt::black;
    QColor backColor; // invalid: no fill
};

class RptStyle
{
public:
    RptStyle();
    const RptStyleData &operator*() const { return *d; }
    const RptStyleData *operator->() const { return d.constData(); }
    RptStyleData &edit() { return *d; }

    bool operator==(const RptStyle &other) const;

    QJsonObject toJson() const;
    static RptStyle fromJson(const QJsonObject &o);

private:
    QSharedDataPointer<RptStyleData> d;
};

// The font of a cell at its size in points. Where the named font is not installed, letters and
// digits take a Latin serif face and Chinese the Noto CJK serif face (the CJK face's own Latin
// glyphs lose their characters in printed files).
QFont CellFont(const RptStyleData &style);

} // namespace rpt
