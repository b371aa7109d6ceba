#pragma once

// Character-level helpers for the UTF-8 texts of the order window and the shop's reader.
// Lengths, positions and case-insensitive comparison work on characters (code points), never on
// bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// One character of `text` starting at byte `at` (< text.size()), and how many bytes it took.
struct Step {
    char32_t character;
    std::size_t size;
    bool valid = true; // false for an invalid sequence, which reads as U+FFFD
};
Step next(std::string_view text, std::size_t at);

// Invalid byte sequences decode as U+FFFD, so every text yields a well-defined character list.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
// Appends one character; a surrogate or a value past U+10FFFF is written as U+FFFD.
void append(std::string& text, char32_t c);
std::size_t length(std::string_view text);
// Whether `text` holds no invalid sequence, so that it decodes and encodes back to itself.
bool isValid(std::string_view text);

// Simple case folding for the Latin letters the order window uses (ASCII, Latin-1, Latin Extended-A).
char32_t foldCase(char32_t c);
bool startsWithIgnoringCase(std::u32string_view text, std::u32string_view prefix);

// `text` itself when it has at most `characters` characters; otherwise its first `characters`
// characters and then `ellipsis`. A character is never cut in two.
std::string shortened(std::string_view text, std::size_t characters, std::string_view ellipsis);

// Letters, digits, "-", ".", "_" and "~": what an address (RFC 3986) never needs to escape.
bool isUnreservedInUrl(char c);
// `text` with every byte for which `escaped(byte)` holds written as %XX (upper-case hex), so UTF-8
// stays UTF-8 and a space becomes %20, never "+".
template <typename Escaped> std::string percentEncoded(std::string_view text, Escaped escaped)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        if (!escaped(c)) {
            encoded.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        encoded.push_back('%');
        encoded.push_back(kHex[byte >> 4]);
        encoded.push_back(kHex[byte & 0x0f]);
    }
    return encoded;
}

} // namespace utf8
