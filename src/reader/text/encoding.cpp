/*
 * Turns the bytes of a mail into UTF-8 text. convertToUtf8 drops a UTF-8 byte-order mark or
 * decodes UTF-16 by the mark it starts with, leaving any other input untouched. asUtf8 keeps text
 * that is already valid UTF-8 and otherwise reads each byte as one Windows-1252 character. Every
 * decoded character is written through utf8::append.
 */
#include "reader/text/encoding.h"

#include "form/utf8.h"

#include <array>

namespace reader {

namespace {

// 0x80 to 0x9F of Windows-1252; the five unassigned bytes keep their C1 control code, as the
// Windows conversion functions do.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string characters;
    // Room for about one and a half bytes per 16-bit unit: 100 input bytes give 50 units and 75
    // reserved bytes. Longer output simply grows the string.
    characters.reserve(bytes.size() / 2 * 3 / 2);
    auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    // Units are read in pairs of bytes; an odd last byte is dropped. With 5 bytes, units start at
    // 0 and 2, and byte 4 is skipped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A high surrogate is joined only when a whole second unit follows it.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For D83D followed by DE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                // The extra step of 2 skips the low half.
                utf8::append(characters, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        utf8::append(characters, u); // a lone surrogate is written as U+FFFD
    }
    return characters;
}

} // namespace

void convertToUtf8(std::string& bytes)
{
    // The three marks are tested in turn and at most one applies; substr(2) drops the UTF-16 mark
    // before decoding.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    else if (bytes.starts_with("\xFF\xFE"))
        bytes = utf16ToUtf8(std::string_view(bytes).substr(2), false);
    else if (bytes.starts_with("\xFE\xFF"))
        bytes = utf16ToUtf8(std::string_view(bytes).substr(2), true);
}

bool isValidUtf8(std::string_view text)
{
    return utf8::isValid(text);
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string characters;
    characters.reserve(text.size() + text.size() / 2);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F go through the table; every other byte is its own code point, so 0xE4
        // becomes U+00E4.
        utf8::append(characters, byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t(byte));
    }
    return characters;
}

std::string asUtf8(std::string_view text)
{
    return isValidUtf8(text) ? std::string(text) : windows1252ToUtf8(text);
}

} // namespace reader
