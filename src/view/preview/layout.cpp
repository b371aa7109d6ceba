/*
 * Places the fixed-proportion preview canvas inside a given area and turns clock angles on a dial
 * into points.
 */
#include "view/preview/layout.h"

#include <QtMath>

#include <algorithm>

namespace view {

PreviewLayout PreviewLayout::fittedInto(const QRectF& area)
{
    PreviewLayout layout;
    // For a 1120×400 area the scale is min(2, 1.25) = 1.25, so the canvas is 700×400 with 210 on
    // either side.
    layout.m_scale = std::min(area.width() / kCanvas.width(), area.height() / kCanvas.height());
    const QSizeF size = kCanvas * layout.m_scale;
    layout.m_canvas = QRectF(area.center() - QPointF(size.width(), size.height()) / 2, size);
    return layout;
}

QPointF PreviewLayout::at(const QPointF& centre, double angle, double fraction) const
{
    const double radians = qDegreesToRadians(angle);
    const double distance = fraction * radius();
    // The y term is negated because screen y grows downward: angle 0 points up and 90 points
    // right.
    return centre + QPointF(distance * std::sin(radians), -distance * std::cos(radians));
}

} // namespace view
