#pragma once

// The periodic pass run until the window holds still. A pass forces the states that must always
// hold and prices what it found, so the states it forced are priced by the next one; the window
// holds still once a pass changes neither the price nor a value of the order code.

#include <functional>

class TForm1;

namespace order {

// Runs `pass` on `form` until one changes nothing, at most kMostPasses times.
inline constexpr int kMostPasses = 8;
void settle(const TForm1& form, const std::function<void()>& pass);

} // namespace order
