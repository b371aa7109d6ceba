#pragma once

// Rectangles of windows on the screen.

#include <QRect>

#include <algorithm>

namespace view {

// `rect` moved the least distance that puts it inside `area`, as far as it fits.
inline QRect movedInto(QRect rect, const QRect& area)
{
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
    return rect;
}

} // namespace view
