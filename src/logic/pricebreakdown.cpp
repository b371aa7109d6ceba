#include "logic/pricebreakdown.h"

#include "logic/pricecaption.h"

namespace logic {

namespace {

// Rows that transillumination folds into its own item: its price and the dial rows it includes.
bool foldedIntoTransillumination(const PriceRow& row)
{
    return row.condition == &PriceInputs::transillumination || row.condition == &PriceInputs::tavixDials ||
           row.condition == &PriceInputs::transilluminableDials;
}

std::string euros(int amount)
{
    return std::string(PriceCaption(amount).text());
}

} // namespace

std::vector<PriceItem> priceBreakdown(const PriceInputs& inputs)
{
    std::vector<PriceItem> items;
    int transillumination = 0;
    for (const PriceRow& row : kPriceTable) {
        if (!(inputs.*row.condition))
            continue;
        if (inputs.transillumination && foldedIntoTransillumination(row))
            transillumination += row.amount;
        else
            items.push_back({std::string(row.caption), row.amount});
    }
    if (inputs.transillumination) {
        // Listed where the lighting stands in the table, second after normal lighting.
        const auto at = items.begin() + (inputs.normalLighting ? 1 : 0);
        items.insert(at, {std::string(kTransilluminationItem), transillumination});
    }
    return items;
}

std::string priceBreakdownText(const PriceInputs& inputs)
{
    const std::vector<PriceItem> items = priceBreakdown(inputs);
    std::string text;
    int sum = 0;
    for (const PriceItem& item : items) {
        text += item.caption + ": " + euros(item.amount) + "\n";
        sum += item.amount;
    }
    if (items.empty())
        text += "Keine Option mit Aufpreis gewählt.\n";
    text += "Summe: " + euros(sum);
    return text;
}

} // namespace logic
