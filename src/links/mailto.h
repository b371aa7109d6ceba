#pragma once

// The new e-mail the shop's address in the hint opens: a mailto: address (RFC 6068) to the order
// mailbox, with the subject and the order code as its body. Handed to the same browser service as
// the info links, which passes mailto: on to the desktop's mail program.

#include <string>
#include <string_view>

namespace links {

inline constexpr std::string_view kOrderMailSubject = "Bestellung Tachoumbau";

std::string_view orderMailbox();

// "mailto:bestellung@tavix.de?subject=Bestellung%20Tachoumbau&body=…" for `body` in UTF-8.
std::string orderMailUrl(std::string_view body);

// Every byte of `text` as %XX (upper-case hex), except letters, digits, "-", ".", "_", "~" and
// the characters in `literal`. UTF-8 thus stays UTF-8, and a space is %20, never "+".
std::string percentEncoded(std::string_view text, std::string_view literal = {});

} // namespace links
