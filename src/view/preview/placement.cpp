#include "view/preview/placement.h"

#include "view/utils/geometry.h"

namespace view {

namespace {

constexpr int kGap = 8;

} // namespace

QRect previewPlace(const QRect& order, const QSize& size, const QRect& available)
{
    if (available.isEmpty())
        return QRect(QPoint(order.right() + 1 + kGap, order.top()), size);
    const QRect right(QPoint(order.right() + 1 + kGap, order.top()), size);
    const QRect left(QPoint(order.left() - kGap - size.width(), order.top()), size);
    for (const QRect& beside : {right, left}) {
        // Beside means side by side: it may slide up or down to stay on the screen, not sideways.
        const QRect placed = movedInto(beside, available);
        if (placed.left() == beside.left() && available.contains(placed))
            return placed;
    }
    return movedInto(QRect(order.topLeft() + QPoint(kGap * 3, kGap * 3), size), available);
}

} // namespace view
