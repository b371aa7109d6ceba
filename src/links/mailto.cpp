#include "links/mailto.h"

#include "shopsettings.h"

namespace links {

namespace {

bool unreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string_view orderMailbox()
{
    return TACHO_ORDER_MAILBOX;
}

std::string percentEncoded(std::string_view text, std::string_view literal)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        if (unreserved(c) || literal.find(c) != std::string_view::npos) {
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

std::string orderMailUrl(std::string_view body)
{
    // "&", "=", "?", "#" and "%" in a value would end it or start an escape; only the mailbox's "@"
    // may stand as it is.
    return "mailto:" + percentEncoded(orderMailbox(), "@") + "?subject=" + percentEncoded(kOrderMailSubject) +
           "&body=" + percentEncoded(body);
}

} // namespace links
