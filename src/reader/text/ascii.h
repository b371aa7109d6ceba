#pragma once

// Helpers for the ASCII parts of mail and IMAP: the words of a protocol, header and charset
// names, host names, numbers. Letter case and white space here are ASCII's (a customer's text is
// compared by characters, form/utf8.h); other bytes are left as they are.

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace reader {

char lowered(char c);
std::string lowered(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Where `needle` first stands in `text`, letter case ignored; npos where it does not.
std::size_t findIgnoringCase(std::string_view text, std::string_view needle);

// `text` without the spaces, tabs, CRs and LFs at its ends.
std::string_view trimmed(std::string_view text);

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
