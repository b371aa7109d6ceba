#pragma once

// The commands bestellcode sends in an IMAP folder, and what it takes from their answers: open the
// folder (read-only unless messages are to be marked read), search it, ask for message sizes,
// fetch messages with BODY.PEEK[] so that they stay unread, mark messages read, log out. Every
// argument is a number, a checked date or a checked folder name, so nothing a user types becomes
// a command of its own.

#include "reader/imap/conversation.h"
#include "reader/imap/search.h"

#include <cstdint>
#include <functional>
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
    explicit ImapFolder(ImapTransport& transport, ImapLimits limits = {})
        : m_conversation(transport, std::move(limits))
    {
    }

    // `folder` as parseImapAddress gives it.
    ImapReply open(std::string_view folder, bool readOnly);
    // The UIDs the search finds, ascending.
    ImapReply search(const ImapSearch& search, std::vector<std::uint32_t>& uids);
    // Both commands sent at once, so that the search waits for no round trip of its own. The
    // search's reply (and `uids`) stand only when the folder opened; else its answer is not waited for.
    struct Opened {
        ImapReply open;
        ImapReply search;
    };
    Opened openAndSearch(std::string_view folder, bool readOnly, const ImapSearch& search,
                         std::vector<std::uint32_t>& uids);
    // The size of each of the ascending `uids` that still exists.
    ImapReply sizes(std::span<const std::uint32_t> uids, std::map<std::uint32_t, std::uint64_t>& sizes);
    struct Fetched {
        std::string bytes;
        bool found = false;    // the server sent the message
        bool tooLarge = false; // it sent more than `largest` bytes, which were dropped
        bool expunged = false; // NIL: another mail program removed it while the folder was open
    };
    // The whole message, fetched so that it stays unread.
    ImapReply fetch(std::uint32_t uid, std::size_t largest, Fetched& message);
    // Whether a message's bytes are still wanted: asked for and not yet come.
    using Wanted = std::function<bool(std::uint32_t uid)>;
    using Arrived = std::function<void(std::uint32_t uid, Fetched&& message)>;
    // The whole messages `uids` in one command, each handed on as soon as its answer is complete,
    // in the order the server sends them; one that does not come is not handed on.
    ImapReply fetchMany(std::span<const std::uint32_t> uids, std::size_t largest, const Wanted& wanted,
                        const Arrived& arrived);
    // From, Date, Subject and Message-ID of a message, as a header block.
    ImapReply headerFields(std::uint32_t uid, Fetched& header);
    ImapReply markSeen(std::span<const std::uint32_t> uids);
    ImapReply markSeen(std::uint32_t uid) { return markSeen(std::span<const std::uint32_t>(&uid, 1)); }
    ImapReply logout();

private:
    static std::string openCommand(std::string_view folder, bool readOnly);
    ImapReply searchAnswer(std::vector<std::uint32_t>& uids);

    ImapReply fetchSection(std::span<const std::uint32_t> uids, std::string_view section,
                           std::string_view answer, std::size_t largest, const Wanted& wanted,
                           const Arrived& arrived);
    ImapReply fetchOne(std::uint32_t uid, std::string_view section, std::string_view answer,
                       std::size_t largest, Fetched& fetched);

    ImapConversation m_conversation;
};

} // namespace reader
