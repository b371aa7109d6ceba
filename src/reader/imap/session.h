#pragma once

// bestellcode --imap: the address checked, the password found, the connection made and the folder
// read, with a progress line when the error output is a terminal.

#include "reader/imap/search.h"
#include "reader/report/sink.h"
#include "reader/text/write.h"

#include <string>

namespace reader {

// What the shop asks of the folder on the command line.
struct ImapCall {
    std::string address;   // --imap, as typed
    ImapSearch search;     // --unseen, --since
    bool markSeen = false; // --mark-seen
    std::string caFile;    // --cacert
};

// Returns the exit status.
int runImap(const ImapCall& call, Format format, Write out, Write err);

} // namespace reader
