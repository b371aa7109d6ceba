#pragma once

// Derives the preview's drawing from the order window's controls: the scales from the original
// instrument's values, the dial and lighting from the conversion and dial options, the pointers
// and the display from the extras. It reads the window and changes nothing; it allocates
// nothing, so it may run after every pass.

#include "preview/drawing.h"

class TForm1;

namespace preview {

Drawing drawingOf(const TForm1& form);

// The number a list item starts with ("240 km/h", "20km/h", "7000 U/Min"), or nothing.
std::optional<int> leadingNumber(std::string_view itemText);

} // namespace preview
