#pragma once

// The rev counter's red zone: for each start of the red zone (ComboBox3's index) its end and what
// it means for the multi-function display. ComboBox3Change applies it to the window; the
// order-code reader derives the end of the red zone from it.

#include <array>
#include <string_view>

namespace logic {

enum class Mfa { Off, Free, On };

struct RedZoneRule {
    std::string_view end;
    Mfa mfa;
};

inline constexpr std::array<RedZoneRule, 5> kRedZone = {{
    {"5500 U/Min", Mfa::Off},
    {"6500 U/Min", Mfa::Free},
    {"7000 U/Min", Mfa::Free},
    {"7000 U/Min", Mfa::On},
    {"7500 U/Min", Mfa::On},
}};

} // namespace logic
