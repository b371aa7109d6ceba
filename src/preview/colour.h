#pragma once

// The colours a customer can pick for dials, lighting, displays, pointers and LEDs, known by the
// names the window's lists give them, and the shade each is drawn in. It says nothing of where a
// colour is used; the drawing decides that.

#include <cstdint>
#include <optional>
#include <string_view>

namespace preview {

enum class Colour { Schwarz, Weiss, Blau, Rot, Gruen, Gelb };

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a list item names ("Weiß", "Grün", ...), or nothing for any other text.
std::optional<Colour> colourNamed(std::string_view itemText);
// The name as the window's lists spell it.
std::string_view nameOf(Colour colour);
Rgb rgbOf(Colour colour);

} // namespace preview
