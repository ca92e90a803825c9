/*
 * Lays out and paints tabs on the left side with flat captions and hands everything else to the
 * wrapped style. sizeFromContents reserves the space that drawControl then fills, so a change to
 * margins or picture gap in one affects the other.
 */
#include "shell/side_tab_style.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

// The cast gives null for an option that is not a tab's, so such options count as no side tab.
bool isSideTab(const QStyleOption *option)
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    return tab && (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest);
}

} // namespace

SideTabStyle::SideTabStyle() = default;

QSize SideTabStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                     const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // A caption measured as 30 by 90 turns into 90 by 30 and is raised to 40 high; with an extent
    // of 200 it ends as 200 by 40.
    if (type == CT_TabBarTab && isSideTab(option)) {
        // The style measured a caption on its side; the caption lies flat.
        result.transpose();
        if (m_extent > 0)
            result.setWidth(m_extent);
        result.setHeight(qMax(result.height(), 40));
    }
    return result;
}

void SideTabStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == CE_TabBarTabLabel && isSideTab(option)) {
        // Picture and caption side by side from the left, as in a list of pages.
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        const QRect box = tab->rect.adjusted(12, 0, -6, 0);
        // For a tab starting at 0 with a 16 pixel picture, the text begins at 12 + 16 + 10 = 38.
        int textLeft = box.left();
        if (!tab->icon.isNull()) {
            const QSize size = tab->iconSize.isValid() ? tab->iconSize : QSize(16, 16);
            const QIcon::Mode mode = (tab->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
            const QPixmap picture = tab->icon.pixmap(size, painter->device()->devicePixelRatio(), mode);
            painter->drawPixmap(QPoint(box.left(), box.center().y() - size.height() / 2 + 1), picture);
            textLeft += size.width() + 10;
        }
        const QRect textBox(textLeft, box.top(), box.right() - textLeft, box.height());
        proxy()->drawItemText(painter, textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, tab->palette,
                              tab->state & State_Enabled, tab->text, QPalette::WindowText);
        // The wrapped style must not run as well, or it would draw its own label over this one.
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
