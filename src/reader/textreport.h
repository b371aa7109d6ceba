#pragma once

// The checked orders as German text for the shop: a valid order laid out like the window, with
// every option, the derived end of the red zone, the address and the conversion cost; an invalid
// one with its value line and one line per problem.

#include "checkedorder.h"

#include <string>
#include <vector>

namespace reader {

std::string textReport(const std::vector<CheckedOrder>& orders);

// `text` with control characters shown as <U+001B>, so a customer's text cannot steer the terminal.
std::string printable(std::string_view text);

} // namespace reader
