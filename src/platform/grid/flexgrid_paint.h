#pragma once
// Drawing shared by the grid's cells, caption rows and frozen columns.

#include "platform/grid/flexgrid_model.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace flexpaint {

// Qt flags for an alignment code (flex::Alignment); General puts numbers right, text left.
Qt::Alignment AlignmentFlags(int code, bool number);

// Texts keep their carriage returns as line breaks.
QString Lines(const QString &text);

// A caption or row-number cell: button face, a line right and below, the text (and picture).
void FixedCell(QPainter &p, const QRect &rect, const QPalette &pal, const QString &text, Qt::Alignment align,
               const flexdetail::CellStyle *style);

// A picture placed in a cell by its alignment code (left-centre when unset).
void Picture(QPainter &p, const QRect &rect, const QPixmap &picture, int alignment);

// The grid line colour.
QColor LineColor(const QPalette &pal);

} // namespace flexpaint
