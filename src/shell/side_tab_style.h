#pragma once
// The look of a tab strip whose tabs stand one above the other at the left side of its pages: the
// captions stay horizontal (the platform style would turn them on their side) and every tab can
// take one width, so the column of tabs fills the panel that holds it.

#include <QProxyStyle>

class SideTabStyle : public QProxyStyle
{
    Q_OBJECT
public:
    SideTabStyle();

    // Width of every tab in pixels; 0 gives each tab the width of its caption and picture.
    void SetTabExtent(int width) { m_extent = width; }
    int TabExtent() const { return m_extent; }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    int m_extent = 0;
};
