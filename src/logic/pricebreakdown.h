#pragma once

// What the price is made of: the rows of the price table that apply, for the customer to read.
// The transillumination rows and the dial rows they take back are shown as one item.

#include "logic/pricetable.h"

#include <string>
#include <vector>

namespace logic {

struct PriceItem {
    std::string caption;
    int amount;
};

inline constexpr std::string_view kTransilluminationItem = "Durchleuchttechnik inkl. Tachoscheiben";

// The items sum to priceOf(inputs).
std::vector<PriceItem> priceBreakdown(const PriceInputs& inputs);
// One line per item ("Golf 4 Zeiger: 25 €") and the sum, for a tooltip.
std::string priceBreakdownText(const PriceInputs& inputs);

} // namespace logic
