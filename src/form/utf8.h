#pragma once

// Character-level helpers for the UTF-8 texts of the order window. Lengths, positions and
// case-insensitive comparison work on characters (code points), never on bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// Invalid byte sequences decode as U+FFFD, so every text yields a well-defined character list.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::size_t length(std::string_view text);

// Simple case folding for the Latin letters the order window uses (ASCII, Latin-1, Latin Extended-A).
char32_t foldCase(char32_t c);
bool startsWithIgnoringCase(std::u32string_view text, std::u32string_view prefix);

} // namespace utf8
