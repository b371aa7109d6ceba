#pragma once

// Where the reader's text goes: standard output, the error output, a terminal line, or a string
// in a test. Each call hands on a piece; nothing is added between two.

#include <functional>
#include <mutex>
#include <string_view>

namespace reader {

using Write = std::function<void(std::string_view)>;

// Held by whatever writes to standard output while messages are decoded on other threads, and by
// the decoder while a library that prints there has it sent nowhere (mime/tnef.cpp).
std::mutex& standardOutputLock();

} // namespace reader
