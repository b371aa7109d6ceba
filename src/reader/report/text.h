#pragma once

// The checked orders as German text for the shop: the mail's sender, date, subject and
// Message-ID, then a valid order laid out like the window, with every option, the derived end of
// the red zone, the address and the conversion cost; an invalid one with its value line and one
// line per problem.

#include "reader/codes/checkedorder.h"

#include <string>

namespace reader {

// The order numbered `number`; an empty line goes between two.
std::string textReport(const CheckedOrder& order, std::size_t number);

// The line that stands for an order sent again, instead of the order.
std::string repeatNote(const CheckedOrder& repeat, std::size_t first);

} // namespace reader
