/*
 * Draws the "..." button with the application's style into two pictures and hands out the one
 * asked for.
 */
#include "grid/grid_drop_button.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace mdlGridEx {

namespace {

QPixmap drawButton(bool pressed)
{
    QPixmap picture(18, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QStyleOptionButton button;
    button.rect = picture.rect();
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    button.palette = QApplication::palette();
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, &p);
    return picture;
}

} // namespace

const QPixmap &DropButtonPicture(bool pressed)
{
    // Both are drawn at the first call, which therefore needs a running QApplication, and then
    // kept; the returned reference stays valid until the program ends.
    static const QPixmap raised = drawButton(false);
    static const QPixmap sunken = drawButton(true);
    return pressed ? sunken : raised;
}

} // namespace mdlGridEx
