#pragma once

// Tells an order that was read before: the same sender (the address in From) with the same 30
// values. The same values from another sender are another customer's order, as the address in
// them may be empty or a family's. A long value line is kept as its start, length and hash, so
// that a hostile one is not held twice.

#include "reader/codes/checkedorder.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace reader {

class RepeatedOrders {
public:
    // The number the same order got before, if it came before; otherwise none, and `order` is
    // remembered as number `number`.
    std::optional<std::size_t> earlier(const CheckedOrder& order, std::size_t number);

private:
    std::map<std::string, std::size_t, std::less<>> m_seen;
};

} // namespace reader
