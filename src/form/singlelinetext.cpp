/*
 * Turns typed or pasted text into one line: each line break becomes a space, NUL is dropped, and
 * so are commas when asked.
 */
#include "form/singlelinetext.h"

namespace form {

namespace {

bool isLineBreak(char32_t c)
{
    return c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

std::u32string singleLine(std::u32string_view text, Commas commas)
{
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Example: "a\r\nb" skips the CR, turns the LF into one space and gives "a b"; a lone CR
        // still gives a space.
        if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            continue; // CR LF is one line break and becomes one space
        if (isLineBreak(c))
            result.push_back(U' ');
        else if (c != U'\0' && !(c == U',' && commas == Commas::Drop))
            result.push_back(c);
    }
    return result;
}

} // namespace form
