#pragma once

// Why an option is unavailable or fixed: a German sentence for each option that an interlock or
// the price pass can disable or force, worded after the rule that holds at this moment. The
// binding shows it as the option's tooltip, also while the option is disabled.

#include <string>
#include <string_view>
#include <vector>

class TForm1;

namespace logic {

// Names of the controls that carry an explanation.
const std::vector<std::string_view>& explainedControls();
// The explanation for `control` in the window's current state; empty when there is none.
std::string explanation(const TForm1& form, std::string_view control);

} // namespace logic
