#pragma once

// The mailbox that bestellcode --imap reads, as the shop writes it: imaps://user@host[:port]/folder
// or imap://… (then STARTTLS is required). Checks it strictly, so that nothing typed here can add
// IMAP commands or curl URL options, and refuses a password in it. It does not connect.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reader {

struct ImapAddress {
    bool implicitTls = true; // imaps://; imap:// starts without TLS and must upgrade with STARTTLS
    std::string user;        // decoded; empty when ~/.netrc is to name it
    std::string host;        // a name, an IPv4 address or an IPv6 address in brackets
    std::uint16_t port = 993;
    bool portGiven = false;
    std::string folder = "INBOX"; // decoded UTF-8

    // For the shop's messages and the "Quelle" of each order: the address without anything secret.
    std::string shown() const;
    // What curl connects to: scheme, host and port, and the user (%-encoded) when `withUser`; never
    // the folder, which the reader opens itself.
    std::string connectUrl(bool withUser = false) const;
};

struct ParsedImapAddress {
    std::optional<ImapAddress> address;
    std::string error; // German, when the address is refused; never repeats a password
};

ParsedImapAddress parseImapAddress(std::string_view url);

// A folder name as IMAP spells it: modified UTF-7 for what is not printable ASCII, "&" as "&-".
std::string imapFolderName(std::string_view utf8);
// A checked folder name (imapFolderName's result) as an IMAP quoted string.
std::string imapQuoted(std::string_view atomText);

} // namespace reader
