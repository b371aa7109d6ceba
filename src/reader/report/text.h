#pragma once

// The checked orders as German text for the shop: the mail's sender, date, subject and
// Message-ID, then a valid order laid out like the window, with every option, the derived end of
// the red zone, the address and the conversion cost; an invalid one with its value line and one
// line per problem.

#include "reader/codes/checkedorder.h"

#include <string>
#include <vector>

namespace reader {

// The orders numbered from 1, an empty line between two.
std::string textReport(const std::vector<CheckedOrder>& orders);
std::string textReport(const CheckedOrder& order, std::size_t number);

// " aus „post.mbox“, Nachricht 3, Zeile 12": where a code stands.
std::string placeOf(const CheckedOrder& order);

// The line that stands for an order sent again, instead of the order.
std::string repeatNote(const CheckedOrder& repeat, std::size_t first);

} // namespace reader
