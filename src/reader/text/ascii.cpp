#include "reader/text/ascii.h"

#include <algorithm>

namespace reader {

namespace {

constexpr std::string_view kSpace = " \t\r\n";

bool sameLetter(char a, char b)
{
    return lowered(a) == lowered(b);
}

} // namespace

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](char c) { return lowered(c); });
    return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLetter);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::size_t findIgnoringCase(std::string_view text, std::string_view needle)
{
    if (needle.empty())
        return 0;
    // Every line of every mail is searched for the order code's header: the places where its
    // first letter stands, in either case, are found with the library's fast character search,
    // each case's next place kept so that the text is passed over once for each.
    const char lower = lowered(needle.front());
    const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 'a' + 'A') : lower;
    std::size_t nextLower = text.find(lower);
    std::size_t nextUpper = upper == lower ? std::string_view::npos : text.find(upper);
    for (;;) {
        const std::size_t at = std::min(nextLower, nextUpper);
        if (at == std::string_view::npos || text.size() - at < needle.size())
            return std::string_view::npos;
        if (equalsIgnoringCase(text.substr(at, needle.size()), needle))
            return at;
        if (at == nextLower)
            nextLower = text.find(lower, at + 1);
        else
            nextUpper = text.find(upper, at + 1);
    }
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(kSpace);
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(kSpace) + 1 - start);
}

} // namespace reader
