/*
 * Repeats a caller's pass over the window until one pass leaves the price and all 30 code values
 * as they were, taking a snapshot of both before and after each pass.
 */
#include "order/settle.h"

#include "form/tform1.h"
#include "order/ordercode.h"

#include <array>
#include <string>

namespace order {

namespace {

// What a pass changes: the price and the values of the code.
struct Settled {
    int price;
    std::array<std::string, kPositions.size()> values;
    bool operator==(const Settled&) const = default;
};

Settled settledState(const TForm1& form)
{
    Settled state{form.price(), {}};
    for (std::size_t p = 0; p < kPositions.size(); ++p)
        state.values[p] = valueAt(form, p);
    return state;
}

} // namespace

void settle(const TForm1& form, const std::function<void()>& pass)
{
    for (int passes = 0; passes < kMostPasses; ++passes) {
        const Settled before = settledState(form);
        pass();
        // Only an unchanged snapshot ends the loop early; after kMostPasses changing passes settle
        // returns anyway.
        if (settledState(form) == before)
            return;
    }
}

} // namespace order
