#pragma once

// Helpers for the ASCII parts of mail and IMAP: the words of a protocol, header names, numbers.
// Letter case and white space here are ASCII's; a customer's text is never compared this way.

#include <charconv>
#include <optional>
#include <string_view>

namespace reader {

// A number written in decimal digits and nothing else, if it fits `Number`.
template <typename Number> std::optional<Number> numberOf(std::string_view text)
{
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace reader
