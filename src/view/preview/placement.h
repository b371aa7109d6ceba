#pragma once

// Where the preview window opens: beside the order window, on the right where the screen has
// room, else on the left, else over the order window, always on the screen as far as it fits.

#include <QRect>

namespace view {

// The preview's outer rectangle of `size` for the order window's outer rectangle `order` on a
// screen whose free area is `available`.
QRect previewPlace(const QRect& order, const QSize& size, const QRect& available);

} // namespace view
