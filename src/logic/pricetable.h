#pragma once

// The price table of the conversion: which ticks cost what, in the order the periodic pass adds
// them. The window's price pass, the order-code reader and the price breakdown all use this one
// table.

#include "form/priceinputs.h"

#include <array>
#include <string_view>

class TForm1;

namespace logic {

using form::PriceInputs;

struct PriceRow {
    bool PriceInputs::*condition;
    int amount;
    std::string_view caption;
};

// Rows 8 and 10 take back the dial prices that transillumination includes.
inline constexpr std::array<PriceRow, 10> kPriceTable = {{
    {&PriceInputs::normalLighting, 30, "Normale Beleuchtung"},
    {&PriceInputs::transillumination, 90, "Durchleuchttechnik"},
    {&PriceInputs::invertedDisplays, 15, "Displays Invertieren"},
    {&PriceInputs::golf4Pointers, 25, "Golf 4 Zeiger"},
    {&PriceInputs::pointerTipLeds, 50, "Zeigerspitzen LED"},
    {&PriceInputs::reverseRunning, 15, "Tacho Andersrum laufen lassen"},
    {&PriceInputs::tavixDials, 12, "Tavix Tachoscheiben"},
    {&PriceInputs::transillumination, -12, "Tachoscheiben in Durchleuchttechnik enthalten"},
    {&PriceInputs::transilluminableDials, 6, "Durchleuchtfähig"},
    {&PriceInputs::transillumination, -6, "Durchleuchtfähigkeit in Durchleuchttechnik enthalten"},
}};

constexpr int priceOf(const PriceInputs& inputs)
{
    int price = 0;
    for (const PriceRow& row : kPriceTable) {
        if (inputs.*row.condition)
            price += row.amount;
    }
    return price;
}

PriceInputs priceInputs(const TForm1& form);

} // namespace logic
