#pragma once

// Where the reader's text goes: standard output, the error output, a terminal line, or a string
// in a test. Each call hands on a piece; nothing is added between two.

#include <functional>
#include <string_view>

namespace reader {

using Write = std::function<void(std::string_view)>;

} // namespace reader
