#include "reader/text/printable.h"

#include "form/utf8.h"

#include <cstdio>

namespace reader {

std::string printable(std::string_view text)
{
    std::string result;
    appendPrintable(result, text);
    return result;
}

void appendPrintable(std::string& result, std::string_view text)
{
    // Room for the rest of a report too, so that a long text is not copied again as it grows.
    if (result.capacity() < result.size() + text.size())
        result.reserve(result.size() + text.size() + 4096);
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Step step = utf8::next(text, i);
        const char32_t c = step.character;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            result += code;
        } else if (step.valid) {
            result.append(text.substr(i, step.size));
        } else {
            utf8::append(result, c);
        }
        i += step.size;
    }
}

} // namespace reader
