#pragma once

// The ticks that carry a price, as the periodic pass read them from the window at one moment.
// The window keeps those of its last pass beside the price they gave; what each tick costs is the
// price table's business (logic/pricetable.h).

namespace form {

struct PriceInputs {
    bool normalLighting = false;        // RadioButton1
    bool transillumination = false;     // RadioButton2
    bool invertedDisplays = false;      // CheckBox2
    bool golf4Pointers = false;         // CheckBox3
    bool pointerTipLeds = false;        // CheckBox4
    bool reverseRunning = false;        // CheckBox6
    bool tavixDials = false;            // CheckBox5
    bool transilluminableDials = false; // CheckBox10

    friend bool operator==(const PriceInputs&, const PriceInputs&) = default;
};

} // namespace form
