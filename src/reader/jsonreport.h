#pragma once

// The checked orders as JSON for other tools: the same content as the text report, with the
// values as found, each option by position and control name, and every problem with the
// positions it concerns. Written by hand, so the reader needs no library beyond the core.

#include "checkedorder.h"

#include <string>
#include <string_view>
#include <vector>

namespace reader {

std::string jsonReport(const std::vector<CheckedOrder>& orders);

// A JSON string literal: quotes, backslashes and control characters escaped, any other character
// kept as UTF-8; invalid UTF-8 becomes U+FFFD, so the document is always valid.
std::string jsonString(std::string_view text);

} // namespace reader
