#pragma once

// Reads the orders out of an IMAP folder over a connection that is logged in: opens the folder,
// searches it on the server, and fetches message after message into the same reading as files
// (run/readerrun.h), so the outputs are the same. Nothing on the server changes unless messages are
// to be marked read, and nothing is ever deleted. A message too large to be an order mail is
// named and left on the server unread. If the connection breaks off, the orders read so far stand
// and the messages not read are named.

#include "reader/imap/address.h"
#include "reader/imap/search.h"
#include "reader/imap/transport.h"
#include "reader/run/readerrun.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace reader {

// An order mail is a few kilobytes; 25 MB is what mail providers let through at most.
inline constexpr std::uint64_t kLargestOrderMail = 25'000'000;

struct ImapReadOptions {
    ImapSearch search;
    bool markSeen = false; // set \Seen on every message read
    std::uint64_t largest = kLargestOrderMail;
};

// After each message: how many of how many are done.
using ImapProgress = std::function<void(std::size_t done, std::size_t total)>;

// Returns the exit status. Nothing reaches `out` unless the folder could be opened and searched.
int readImapFolder(ImapTransport& transport, const ImapAddress& address, const ImapReadOptions& options,
                   Format format, Write out, Write err, const ImapProgress& progress = {});

// "3–5, 8" for the ascending UIDs 3, 4, 5 and 8; a long list ends with how many more there are.
std::string uidList(std::span<const std::uint32_t> uids);
// "52,4 MB"
std::string megabytes(std::uint64_t bytes);

} // namespace reader
