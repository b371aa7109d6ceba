#pragma once

// Chooses the font of the order window. The window was designed in "MS Sans Serif" at 11 px;
// where that font is missing or clips a caption, a family of close metrics is taken at the
// largest size, no larger than the designed one, at which every caption fits its box.

#include <QFont>

class QStyle;

namespace view {

class DesignFont {
public:
    static QFont pick(const QStyle& style);
    // Whether every caption of the window fits its designed box in `font`, as `style` draws it.
    static bool captionsFit(const QFont& font, const QStyle& style);
};

} // namespace view
