#pragma once

// Puts a checked order code into a window model of its own, with no handler bound, and lets the
// window's periodic pass run on it until it holds still. The price and the states the pass
// forces thus come from the pass itself, not from a second copy of its rules.

#include "logic/pricetable.h"
#include "reader/codes/positions.h"

#include <string>
#include <vector>

namespace reader {

struct PricePass {
    int price = 0;
    std::string priceCaption;        // as the window shows it: "12 €"
    logic::PriceInputs inputs;       // the ticks the price was computed from
    std::vector<std::string> values; // the code as the window holds it after the pass; "" for the address
};

// `values` must be a code with 30 values, each index within its list and each flag "0" or "1".
PricePass runPricePass(const std::vector<std::string>& values, const KnownNumbers& known);

} // namespace reader
