#pragma once
// Financial cells: an amount written digit by digit in fixed place columns, under a head that
// names the places, as ledgers and vouchers are ruled on paper.

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace rpt {

inline constexpr int FinancePlaces = 11;

// The place names from the highest: 亿 千 百 十 万 千 百 十 元 角 分.
QStringList FinanceCaptions();
// The places of an amount text, highest first: its digits in fen, blank before the first digit
// (元, 角 and 分 always shown), a minus sign in the place before the first digit. Every place is
// blank for an empty text, one that is no number, or an amount with more places than there are.
QStringList FinanceDigits(const QString &text);
// What the places of a cell of financial `kind` show for its `text`; empty for no financial kind.
QStringList FinanceTexts(int kind, const QString &text);
// Draws `texts` centred in equal columns of `rect`, thin lines of `lineColor` between the columns.
void PaintFinance(QPainter &painter, const QRectF &rect, const QStringList &texts, const QColor &lineColor);

} // namespace rpt
