/*
 * Spreads an amount over fixed place columns and paints the result. FinanceTexts picks captions or
 * digits by the cell's kind, and PaintFinance derives the column width from the length of the list
 * it is given, so head and amount cells of equal width line up. An empty list draws nothing.
 */
#include "platform/report/rpt_finance.h"

#include "platform/report/rpt_style.h"

#include <QPainter>

#include <cmath>

namespace rpt {

QStringList FinanceCaptions()
{
    static const QStringList captions = QString::fromUtf8("亿千百十万千百十元角分").split(QString(), Qt::SkipEmptyParts);
    return captions;
}

QStringList FinanceDigits(const QString &text)
{
    QStringList places(FinancePlaces, QString());
    QString plain = text.trimmed();
    plain.remove(u',');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (plain.isEmpty() || !ok || !std::isfinite(value))
        return places;
    // Rounds because 0.29 * 100 is slightly below 29 in binary, and cutting it off would lose a
    // fen.
    const double fen = std::round(std::abs(value) * 100);
    if (fen >= std::pow(10.0, FinancePlaces))
        return places;
    QString digits = QString::number(qint64(fen));
    // 0.05 gives "5", padded to "005".
    digits = digits.rightJustified(3, u'0');
    // An amount such as -0.001 rounds to zero and gets no sign.
    const bool negative = value < 0 && fen > 0;
    if (negative && digits.size() >= FinancePlaces)
        return places;
    // For -12.5 the digits "1250" fill places 7 to 10 and the minus goes to 6.
    const int first = FinancePlaces - int(digits.size());
    for (int i = 0; i < digits.size(); ++i)
        places[first + i] = digits.at(i);
    if (negative)
        places[first - 1] = QStringLiteral("-");
    return places;
}

QStringList FinanceTexts(int kind, const QString &text)
{
    if (kind == FinanceHead)
        return FinanceCaptions();
    if (kind == FinanceAmount)
        return FinanceDigits(text);
    return {};
}

void PaintFinance(QPainter &painter, const QRectF &rect, const QStringList &texts, const QColor &lineColor)
{
    if (texts.isEmpty() || rect.width() <= 0)
        return;
    const double step = rect.width() / double(texts.size());
    const QPen textPen = painter.pen();
    painter.save();
    painter.setClipRect(rect);
    QPen line(lineColor.isValid() ? lineColor : QColor(Qt::black));
    // Width 0 is a cosmetic pen: one device pixel at any scale.
    line.setWidthF(0);
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF column(rect.left() + i * step, rect.top(), step, rect.height());
        if (i > 0) {
            painter.setPen(line);
            painter.drawLine(column.topLeft(), column.bottomLeft());
        }
        painter.setPen(textPen);
        painter.drawText(column, Qt::AlignCenter, texts.at(i));
    }
    painter.restore();
}

} // namespace rpt
