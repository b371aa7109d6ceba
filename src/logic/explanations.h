#pragma once

// Why an option is unavailable or fixed: German sentences for each option that an interlock or
// the price pass can disable or force, worded after the rules that hold at this moment. The
// binding shows them as the option's tooltip, also while the option is disabled.
//
// Every sentence comes with the facts it states about the window, so that a test can hold each
// sentence shown against the controls and catch one that no longer holds.

#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace logic {

// What a sentence can state about the window. "The option" is the control the sentence explains.
enum class Condition {
    Usable,            // the option can be operated now
    Ticked,            // the option is ticked
    BlackDials,        // the dial colour "Schwarz" is selected
    ConversionOrder,   // "Tachoumbau" is chosen
    MakerVdo,          // the maker "VDO" is selected
    ScaleFromZero,     // the scale start "0 km/h" is selected
    ScaleFromTwenty,   // the scale start "20km/h" is selected
    Golf4Pointers,     // "Golf 4 Zeiger" is ticked
    PointerTipLeds,    // "Zeigerspitzen LED" is ticked
    NormalLighting,    // "Normale Beleuchtung" is chosen
    Transillumination, // "Durchleuchttechnik" is chosen
    RedZoneWithoutMfa, // the red zone starts at a speed that has no MFA display
    RedZoneWithMfa,    // the red zone starts at a speed that always has one
};

struct Fact {
    Condition condition;
    bool holds; // what the sentence says of the condition: true, or that it does not hold
};

struct Reason {
    std::string text;
    std::vector<Fact> facts; // none for a sentence that only states a rule of the window
};

// Names of the controls that carry an explanation.
const std::vector<std::string_view>& explainedControls();
// The sentences for `control` in the window's current state; none when there is nothing to say.
std::vector<Reason> reasons(const TForm1& form, std::string_view control);
// The same sentences as one text.
std::string explanation(const TForm1& form, std::string_view control);

} // namespace logic
