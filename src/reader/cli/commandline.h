#pragma once

// The bestellcode program apart from its entry point: what the arguments ask for, and what to
// print and return for the inputs. main.cpp only connects it to the standard streams.

#include "reader/imap/search.h"
#include "reader/run/readerrun.h"

#include <string>
#include <string_view>
#include <vector>

namespace reader {

struct Arguments {
    bool help = false;
    bool version = false;
    Format format = Format::Text;
    std::vector<std::string> files; // "-" for standard input; none means standard input
    std::string imap;               // --imap: the address of an IMAP folder to read instead of files
    ImapSearch search;              // --unseen, --since
    bool markSeen = false;          // --mark-seen
    std::string caFile;             // --cacert
    std::string error;              // German; set for a wrong call

    bool json() const { return format == Format::Json; } // the one JSON document (--json)
};

Arguments parseArguments(const std::vector<std::string_view>& arguments);

std::string usage();

// What bestellcode does with its inputs: each file, folder or "-" read in turn, the orders
// written to `out` as they are found, notes to `err`. Returns the exit status.
int runInputs(const std::vector<std::string>& names, Format format, Write out, Write err);

} // namespace reader
