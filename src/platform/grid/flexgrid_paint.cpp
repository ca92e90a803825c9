/*
 * Paints caption cells and cell pictures and turns alignment codes into Qt flags. FixedCell works
 * in layers, background, lines, picture and then text, so that the later ones lie on top; it uses
 * Picture and Lines for its content, and Picture places itself through AlignmentFlags. No state is
 * kept between calls, but FixedCell leaves the painter with a changed pen, so a caller that needs
 * the old one must save it.
 */
#include "platform/grid/flexgrid_paint.h"

namespace flexpaint {

Qt::Alignment AlignmentFlags(int code, bool number)
{
    // General (9) lies outside the range and lands here together with unknown codes. Inside the
    // range, code 5 gives 5 / 3 = 1, centre, and 5 % 3 = 2, bottom.
    if (code < flex::AlignLeftTop || code > flex::AlignRightBottom)
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

QString Lines(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out = text;
    // The pair has to go first: replacing single returns before it would turn one CRLF into two
    // line breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

QColor LineColor(const QPalette &pal) { return pal.color(QPalette::Mid); }

void Picture(QPainter &p, const QRect &rect, const QPixmap &picture, int alignment)
{
    if (picture.isNull())
        return;
    // Width and height are capped separately, so a picture larger than the cell is scaled to fit
    // inside it, while a smaller one keeps its size.
    const QSize size = picture.deviceIndependentSize().toSize().boundedTo(rect.size());
    const Qt::Alignment align = AlignmentFlags(alignment < 0 ? flex::AlignLeftCenter : alignment, false);
    QRect target(QPoint(), size);
    if (align & Qt::AlignRight)
        target.moveRight(rect.right() - 1);
    else if (align & Qt::AlignHCenter)
        target.moveLeft(rect.left() + (rect.width() - size.width()) / 2);
    else
        target.moveLeft(rect.left() + 1);
    if (align & Qt::AlignBottom)
        target.moveBottom(rect.bottom());
    else if (align & Qt::AlignTop)
        target.moveTop(rect.top());
    else
        target.moveTop(rect.top() + (rect.height() - size.height()) / 2);
    p.drawPixmap(target, picture);
}

void FixedCell(QPainter &p, const QRect &rect, const QPalette &pal, const QString &text, Qt::Alignment align,
               const flexdetail::CellStyle *style)
{
    const QColor back = style && style->back.isValid() ? style->back : pal.color(QPalette::Button);
    p.fillRect(rect, back);
    p.setPen(LineColor(pal));
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (style && !style->picture.isNull())
        Picture(p, rect, style->picture, style->pictureAlignment);
    if (text.isEmpty())
        return;
    p.setPen(style && style->fore.isValid() ? style->fore : pal.color(QPalette::ButtonText));
    const QString lines = Lines(text);
    QRect inner = rect.adjusted(3, 1, -3, -1);
    // A one-line caption a pixel or two wider than the padded cell would wrap onto a second line
    // that a one-line row cuts off ("钟点计费" in a column of 800 twips): it takes the padding instead.
    const QFontMetrics metrics = p.fontMetrics();
    // This applies where fewer than two text lines fit. In a cell 60 pixels wide the padded width
    // is 54; a caption of 56 exceeds that but stays within 58, so it gets one-pixel margins.
    if (!lines.contains(QLatin1Char('\n')) && inner.height() < 2 * metrics.height()) {
        const int wide = metrics.horizontalAdvance(lines);
        if (wide > inner.width() && wide <= rect.width() - 2)
            inner = rect.adjusted(1, 1, -1, -1);
    }
    p.drawText(inner, int(align) | Qt::TextWordWrap, lines);
}

} // namespace flexpaint
