/*
 * Turns cell styles into Qt fonts and to and from JSON, and compares them. Values at their
 * defaults are partly left out when writing, and reading starts from a default style, so the two
 * sides must agree on what a missing key means. A new style field has to be added to the
 * comparison, toJson() and fromJson() together.
 */
#include "platform/report/rpt_style.h"

#include <algorithm>

#include <QJsonArray>

namespace rpt {

namespace {
QString colorText(const QColor &c) { return c.isValid() ? c.name(QColor::HexRgb) : QString(); }
// Separates three cases: a missing or non-string value gives the default, an empty string gives an
// invalid colour, meaning none, and other text is parsed as a colour.
QColor colorOf(const QJsonValue &v, const QColor &dft)
{
    if (!v.isString())
        return dft;
    const QString text = v.toString();
    return text.isEmpty() ? QColor() : QColor(text);
}
} // namespace

QFont CellFont(const RptStyleData &s)
{
    QFont font;
    font.setFamilies({s.fontName, QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    // Qt does not accept a point size of zero or less, so such a size falls back to 9, the default
    // of RptStyleData.
    font.setPointSizeF(s.fontSize > 0 ? s.fontSize : 9);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    return font;
}

RptStyle::RptStyle() : d(new RptStyleData) {}

bool RptStyle::operator==(const RptStyle &other) const
{
    // Cells that share one style object are equal without comparing the fields; separate objects
    // can still be equal by value.
    if (d == other.d)
        return true;
    const RptStyleData &a = *d, &b = *other.d;
    return a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic
        && a.underline == b.underline && a.hAlign == b.hAlign && a.vAlign == b.vAlign && a.wrap == b.wrap
        && a.numStyle == b.numStyle && a.decimals == b.decimals && a.finance == b.finance && a.border[0] == b.border[0]
        && a.border[1] == b.border[1] && a.border[2] == b.border[2] && a.border[3] == b.border[3]
        && a.borderColor == b.borderColor && a.textColor == b.textColor && a.backColor == b.backColor;
}

QJsonObject RptStyle::toJson() const
{
    const RptStyleData &s = *d;
    QJsonObject o;
    o["font"] = s.fontName;
    o["size"] = s.fontSize;
    if (s.bold) o["bold"] = true;
    if (s.italic) o["italic"] = true;
    if (s.underline) o["underline"] = true;
    o["halign"] = s.hAlign;
    o["valign"] = s.vAlign;
    if (s.wrap) o["wrap"] = true;
    // The decimals are written only along with a number style; fromJson() reads them as 0 when
    // they are missing.
    if (s.numStyle != NumGeneral) {
        o["numstyle"] = s.numStyle;
        o["decimals"] = s.decimals;
    }
    if (s.finance != FinanceNone)
        o["finance"] = s.finance;
    QJsonArray border;
    // The array order is that of the Side values: left, top, right, bottom.
    for (int side : s.border)
        border.append(side);
    o["border"] = border;
    o["bordercolor"] = colorText(s.borderColor);
    o["color"] = colorText(s.textColor);
    if (s.backColor.isValid())
        o["back"] = colorText(s.backColor);
    return o;
}

RptStyle RptStyle::fromJson(const QJsonObject &o)
{
    RptStyle style;
    // The style is newly made and not yet shared, so edit() changes it in place, and the current
    // field values serve as defaults for missing keys.
    RptStyleData &s = style.edit();
    s.fontName = o.value("font").toString(s.fontName);
    s.fontSize = o.value("size").toDouble(s.fontSize);
    s.bold = o.value("bold").toBool();
    s.italic = o.value("italic").toBool();
    s.underline = o.value("underline").toBool();
    s.hAlign = o.value("halign").toInt(s.hAlign);
    s.vAlign = o.value("valign").toInt(s.vAlign);
    s.wrap = o.value("wrap").toBool();
    s.numStyle = o.value("numstyle").toInt(NumGeneral);
    s.decimals = o.value("decimals").toInt(0);
    // An out-of-range number is pulled to the nearest known kind, for example 7 to FinanceAmount.
    s.finance = std::clamp(o.value("finance").toInt(FinanceNone), int(FinanceNone), int(FinanceAmount));
    const QJsonArray border = o.value("border").toArray();
    // A short or missing array leaves the remaining sides at LineNone, and entries past the fourth
    // are ignored.
    for (int i = 0; i < 4 && i < border.size(); ++i)
        s.border[i] = border.at(i).toInt(LineNone);
    s.borderColor = colorOf(o.value("bordercolor"), Qt::black);
    s.textColor = colorOf(o.value("color"), Qt::black);
    s.backColor = colorOf(o.value("back"), QColor());
    return style;
}

} // namespace rpt
