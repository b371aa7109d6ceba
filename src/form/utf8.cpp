/*
 * Decodes, encodes, measures and case-folds UTF-8 one code point at a time. next() is the single
 * decoder: decode, length, isValid and shortened all advance by its Step.size. An invalid sequence
 * therefore reads as U+FFFD and always moves a loop forward by at least one byte.
 */
#include "form/utf8.h"

namespace utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

Step next(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
        return {lead, 1};
    // The lead byte's high bits give the sequence length and its payload bits. minimum rejects
    // overlong forms: C0 80 builds 0, below 0x80, and reads as U+FFFD.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // A stray continuation byte, or a lead byte of F8 or above, is one invalid byte.
        return {kReplacement, 1, false};
    }
    std::size_t taken = 1;
    for (; taken <= extra; ++taken) {
        // A truncated or interrupted sequence consumes only the lead and the continuation bytes
        // read so far, so the byte that stopped it is read again as the next character.
        if (at + taken >= text.size() || !isContinuation(static_cast<unsigned char>(text[at + taken])))
            return {kReplacement, taken,
                    false}; // the lead byte and the continuation bytes that belonged to it
        c = (c << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3Fu);
    }
    // Surrogates and values past U+10FFFF are rejected even when their bytes are well formed.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {kReplacement, taken, false};
    return {c, taken};
}

std::u32string decode(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Step step = next(text, i);
        result.push_back(step.character);
        i += step.size;
    }
    return result;
}

void append(std::string& text, char32_t c)
{
    // These are the same limits next() applies, so encode never writes a sequence next() would
    // reject.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char32_t c : text)
        append(result, c);
    return result;
}

std::size_t length(std::string_view text)
{
    std::size_t characters = 0;
    // This counts characters, not bytes; each invalid sequence counts as one.
    for (std::size_t i = 0; i < text.size(); i += next(text, i).size)
        ++characters;
    return characters;
}

bool isValid(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Step step = next(text, i);
        if (!step.valid)
            return false;
        i += step.size;
    }
    return true;
}

char32_t foldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // Latin-1 capitals from 0xC0 to 0xDE map 32 up, skipping the multiplication sign 0xD7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x178) // Ÿ is the capital of ÿ, which lives in Latin-1
        return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs upper/lower case as even/odd, except for a shifted middle stretch.
        const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Example: 0x100 is even and outside the shifted stretch, so it is upper and gives 0x101.
        // 0x139 is odd inside the stretch, so it is upper and gives 0x13A.
        const bool isUpper = shifted ? (c % 2 == 1) : (c % 2 == 0);
        return isUpper ? c + 1 : c;
    }
    return c;
}

bool startsWithIgnoringCase(std::u32string_view text, std::u32string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (foldCase(text[i]) != foldCase(prefix[i]))
            return false;
    }
    return true;
}

std::string shortened(std::string_view text, std::size_t characters, std::string_view ellipsis)
{
    std::size_t end = 0;
    // This walks at most `characters` steps of next(). If that reaches the end, the text fits and
    // is returned whole, so a 3-character text with characters 3 gets no ellipsis.
    for (std::size_t taken = 0; end < text.size() && taken < characters; ++taken)
        end += next(text, end).size;
    if (end == text.size())
        return std::string(text);
    return std::string(text.substr(0, end)).append(ellipsis);
}

bool isUnreservedInUrl(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace utf8
