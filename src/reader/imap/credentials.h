#pragma once

// Where the password for an IMAP mailbox comes from, never from the command line: the variable
// TACHO_IMAP_PASSWORD, else ~/.netrc when it has an entry for the server (libcurl reads it),
// else a question on the terminal with the typing unseen, if standard input is a terminal.

#include "reader/imap/address.h"
#include "reader/text/write.h"

#include <optional>
#include <string>
#include <string_view>

namespace reader {

struct ImapSecret {
    std::optional<std::string> password; // none: libcurl takes it from `netrcFile`
    std::string netrcFile;
    std::string error; // German, when there is no password to be had
};

ImapSecret findPassword(const ImapAddress& address);

// Whether a .netrc text has an entry for `host` (or a default entry).
bool netrcNamesHost(std::string_view netrc, std::string_view host);

// Overwrites a secret before its memory is given back.
void wipe(std::string& secret);
// `text` with every occurrence of `secret` shown as "…", so that what a server or libcurl says
// never shows the password.
std::string withoutSecret(std::string_view text, std::string_view secret);
// `write` with `secret` hidden in each piece as withoutSecret does; `secret` is read at each call.
Write hidingSecret(Write write, const std::string& secret);

} // namespace reader
