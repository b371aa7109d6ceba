#pragma once

// The commands bestellcode sends in an IMAP folder, and what it takes from their answers: open the
// folder (read-only unless messages are to be marked read), search it, ask for message sizes,
// fetch one message with BODY.PEEK[] so that it stays unread, mark one read, log out. Every
// argument is a number, a checked date or a checked folder name, so nothing a user types becomes
// a command of its own.

#include "reader/imap/conversation.h"
#include "reader/imap/search.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

// "1:5,7,9:12" for the ascending UIDs 1 to 5, 7, 9 to 12.
std::string uidSet(std::span<const std::uint32_t> uids);

class ImapFolder {
public:
    explicit ImapFolder(ImapTransport& transport) : m_conversation(transport) {}

    // `folder` as parseImapAddress gives it.
    ImapReply open(std::string_view folder, bool readOnly);
    // The UIDs the search finds, ascending.
    ImapReply search(const ImapSearch& search, std::vector<std::uint32_t>& uids);
    // The size of each of `uids` that still exists.
    ImapReply sizes(std::span<const std::uint32_t> uids, std::map<std::uint32_t, std::uint64_t>& sizes);
    struct Fetched {
        std::string bytes;
        bool found = false;    // the server sent the message
        bool tooLarge = false; // it sent more than `largest` bytes, which were dropped
    };
    // The whole message, fetched so that it stays unread.
    ImapReply fetch(std::uint32_t uid, std::size_t largest, Fetched& message);
    // From, Date, Subject and Message-ID of a message, as a header block.
    ImapReply headerFields(std::uint32_t uid, Fetched& header);
    ImapReply markSeen(std::uint32_t uid);
    ImapReply logout();

private:
    ImapReply fetchSection(std::uint32_t uid, std::string_view section, std::string_view answer,
                           std::size_t largest, Fetched& fetched);

    ImapConversation m_conversation;
};

} // namespace reader
