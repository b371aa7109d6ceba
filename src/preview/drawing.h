#pragma once

// What the preview draws of an order: the speedometer and the rev counter with their scales, the
// dial, its lighting, the pointers and the multi-function display, with every choice the order
// has not made yet replaced by a neutral default and named. It is plain values, compared as a
// whole, so a view repaints only when something it shows changed. How it is drawn is the view's
// business.

#include "preview/colour.h"
#include "preview/scale.h"

#include <cstdint>
#include <optional>

namespace preview {

// A choice of the window that the picture shows and the order has not made yet.
enum class Choice : std::uint8_t {
    SpeedStart,        // ComboBox1
    SpeedEnd,          // ComboBox2
    RedZoneStart,      // ComboBox3
    RedZoneEnd,        // ComboBox4
    DialColour,        // ComboBox11
    DialPosition,      // ComboBox12
    Lighting,          // RadioButton1, RadioButton2
    LightColour,       // ComboBox6
    DisplayBackground, // ComboBox7
    DisplayDigits,     // ComboBox8
    Golf4Colour,       // ComboBox9
    LedColour,         // ComboBox10
};

class Choices {
public:
    constexpr bool contains(Choice choice) const { return (m_bits & bit(choice)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr void add(Choice choice) { m_bits |= bit(choice); }

    friend bool operator==(const Choices&, const Choices&) = default;

private:
    static constexpr std::uint16_t bit(Choice choice)
    {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(choice));
    }

    std::uint16_t m_bits = 0;
};

enum class Lighting : std::uint8_t {
    None,              // no lighting ordered: the dial as it looks by day
    Normal,            // "Normale Beleuchtung": light from the dial's rim
    Transillumination, // "Durchleuchttechnik": the figures glow
};

enum class PointerKind : std::uint8_t {
    Original,
    Red,   // "Rote Zeiger"
    Golf4, // "Golf 4 Zeiger", in their chosen colour
};

// The lower end of the red zone and its upper end, in revolutions per minute.
struct RedZone {
    int from = 0;
    int to = 0;

    friend bool operator==(const RedZone&, const RedZone&) = default;
};

struct Pointers {
    PointerKind kind = PointerKind::Original;
    Colour colour = Colour::Weiss;
    std::optional<Colour> ledTip; // "Zeigerspitzen LED"
    bool uvGlow = false;          // "+ UV Beleuchtung"
    // Where the pointers stand in the picture: at rest on the scales' start.
    int speed = 0;
    int revolutions = 0;

    friend bool operator==(const Pointers&, const Pointers&) = default;
};

struct Display {
    bool inverted = false;
    Colour background = Colour::Weiss;
    Colour digits = Colour::Schwarz;

    friend bool operator==(const Display&, const Display&) = default;
};

// The positions of ComboBox12, in its order.
enum class DialPosition : std::uint8_t { Normal, Twelve12, Three9, Nine3, Nine9, Three3 };

struct Drawing {
    Scale speedometer;
    Scale revCounter;
    std::optional<RedZone> redZone;
    bool reverseRunning = false;
    DialPosition position = DialPosition::Normal;

    Colour dial = Colour::Schwarz;
    Colour figures = Colour::Weiss;
    Lighting lighting = Lighting::None;
    // The colour of the light, for either kind of lighting.
    Colour light = Colour::Weiss;

    Pointers pointers;
    std::optional<Display> display; // only when the instrument has "Mit MFA Anzeige"

    // The choices drawn as their neutral default.
    Choices open;

    friend bool operator==(const Drawing&, const Drawing&) = default;
};

} // namespace preview
