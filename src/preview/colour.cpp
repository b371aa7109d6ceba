#include "preview/colour.h"

#include <array>

namespace preview {

namespace {

struct Shade {
    Colour colour;
    std::string_view name;
    Rgb rgb;
};

// Light colours are drawn saturated, as an LED shines; black and white as printed dials look.
constexpr std::array kShades{
    Shade{Colour::Schwarz, "Schwarz", {24, 24, 26}}, Shade{Colour::Weiss, "Weiß", {246, 246, 242}},
    Shade{Colour::Blau, "Blau", {30, 110, 255}},     Shade{Colour::Rot, "Rot", {235, 30, 30}},
    Shade{Colour::Gruen, "Grün", {40, 215, 80}},     Shade{Colour::Gelb, "Gelb", {255, 215, 30}},
};

const Shade& shadeOf(Colour colour)
{
    return kShades[static_cast<std::size_t>(colour)];
}

} // namespace

std::optional<Colour> colourNamed(std::string_view itemText)
{
    for (const Shade& shade : kShades) {
        if (shade.name == itemText)
            return shade.colour;
    }
    return std::nullopt;
}

std::string_view nameOf(Colour colour)
{
    return shadeOf(colour).name;
}

Rgb rgbOf(Colour colour)
{
    return shadeOf(colour).rgb;
}

} // namespace preview
