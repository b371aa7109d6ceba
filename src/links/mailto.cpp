#include "links/mailto.h"

#include "form/utf8.h"
#include "shopsettings.h"

namespace links {

std::string_view orderMailbox()
{
    return TACHO_ORDER_MAILBOX;
}

std::string percentEncoded(std::string_view text, std::string_view literal)
{
    return utf8::percentEncoded(text, [literal](char c) {
        return !utf8::isUnreservedInUrl(c) && literal.find(c) == std::string_view::npos;
    });
}

std::string orderMailUrl(std::string_view body)
{
    // "&", "=", "?", "#" and "%" in a value would end it or start an escape; only the mailbox's "@"
    // may stand as it is.
    return "mailto:" + percentEncoded(orderMailbox(), "@") + "?subject=" + percentEncoded(kOrderMailSubject) +
           "&body=" + percentEncoded(body);
}

} // namespace links
