#pragma once

// The preview's drawing in words: what the picture shows, for its caption and for a screen
// reader, and which choices it shows as their neutral default because the order has not made
// them yet.

#include "preview/drawing.h"

#include <string>

namespace preview {

// "Tacho 0 bis 240 km/h, Scheibe Schwarz, Durchleuchttechnik Blau, rote Zeiger"
std::string describe(const Drawing& drawing);
// "Noch nicht gewählt: Hauptfarbe (gezeigt: Schwarz)", or empty when every choice is made.
std::string describeOpenChoices(const Drawing& drawing);

} // namespace preview
