/*
 * Builds the IMAP commands for one folder and reads their answers through an ImapConversation:
 * opening with SELECT or EXAMINE, search, sizes, fetch, marking as seen and log-out. Responses
 * arrive as text with their literals left as "{n}". tokenEnd and fetchItems split a "* n FETCH
 * (...)" response into name and value items, and itemValue picks one out. fetchSection pairs the
 * conversation's literal route with its untagged handler. The route decides where a literal's
 * bytes go before they are read; the handler, called once the response is complete, matches the
 * bytes to a UID and hands them on. openAndSearch sends two commands before reading either answer.
 */
#include "reader/imap/folder.h"

#include "reader/imap/address.h"
#include "reader/text/ascii.h"

#include <algorithm>

namespace reader {

namespace {

// The end of the token that starts at `at`: an atom (with a "[section]" and a "<partial>"), a
// quoted string, a literal left as "{n}", or a parenthesised list.
std::size_t tokenEnd(std::string_view text, std::size_t at)
{
    // An unterminated quoted string gives npos, which the callers take as a response that cannot
    // be parsed.
    if (text[at] == '"') {
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i + 1;
        }
        return std::string_view::npos;
    }
    // The literal's bytes are not in the text, so the token ends at the closing brace.
    if (text[at] == '{') {
        const std::size_t close = text.find('}', at);
        return close == std::string_view::npos ? close : close + 1;
    }
    if (text[at] == '(') {
        int depth = 0;
        for (std::size_t i = at; i < text.size(); ++i) {
            if (text[i] == '"') {
                // A quoted string inside a list is skipped whole, so a parenthesis inside it does
                // not change the depth. The decrement makes up for the loop's own increment.
                i = tokenEnd(text, i);
                if (i == std::string_view::npos)
                    return i;
                --i;
            } else if (text[i] == '(') {
                ++depth;
            } else if (text[i] == ')' && --depth == 0) {
                return i + 1;
            }
        }
        return std::string_view::npos;
    }
    std::size_t i = at;
    while (i < text.size() && text[i] != ' ' && text[i] != '(' && text[i] != ')') {
        // Brackets and angle brackets are jumped over whole, so "BODY[HEADER.FIELDS (FROM
        // DATE)]<0>" is one token despite its spaces and parentheses.
        if (text[i] == '[' || text[i] == '<') {
            const std::size_t close = text.find(text[i] == '[' ? ']' : '>', i);
            if (close == std::string_view::npos)
                return close;
            i = close;
        }
        ++i;
    }
    return i;
}

// The items of "* n FETCH (...)" as name and value, one after the other; nullopt for another response.
std::optional<std::vector<std::string_view>> fetchItems(std::string_view response)
{
    if (!response.starts_with("* "))
        return std::nullopt;
    std::size_t at = 2;
    while (at < response.size() && response[at] >= '0' && response[at] <= '9')
        ++at;
    if (at == 2 || !startsWithIgnoringCase(response.substr(at), " FETCH ("))
        return std::nullopt;
    // For "* 12 FETCH (UID 7 RFC822.SIZE 3456)", the digits leave at on the space at index 4. The
    // 8 characters of " FETCH (" move it to the U, and the items become "UID", "7", "RFC822.SIZE"
    // and "3456".
    at += 8;
    std::vector<std::string_view> items;
    while (at < response.size() && response[at] != ')') {
        if (response[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = tokenEnd(response, at);
        // A token that does not end within the response makes the whole response unusable, not
        // just that one item.
        if (end == std::string_view::npos || end > response.size())
            return std::nullopt;
        items.push_back(response.substr(at, end - at));
        at = end;
    }
    return items;
}

std::optional<std::string_view> itemValue(const std::vector<std::string_view>& items, std::string_view name,
                                          bool prefix = false)
{
    // Items are read in pairs, name then value, and a name left without a value at the end is
    // ignored. With prefix set, "BODY[HEADER.FIELDS" matches the name the server echoes along with
    // its field list.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2)
        if (prefix ? startsWithIgnoringCase(items[i], name) : equalsIgnoringCase(items[i], name))
            return items[i + 1];
    return std::nullopt;
}

// Drops the surrounding quotes and keeps the character after each backslash, so the quoted string
// "a\"b" gives a"b.
std::string unquoted(std::string_view quoted)
{
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\')
            ++i;
        text += quoted[i];
    }
    return text;
}

} // namespace

// Runs of consecutive UIDs become ranges, so 3, 4, 5, 9 gives "3:5,9". Only neighbours that rise
// by exactly one are joined, and an empty span gives an empty string.
std::string uidSet(std::span<const std::uint32_t> uids)
{
    std::string set;
    for (std::size_t i = 0; i < uids.size();) {
        std::size_t last = i;
        while (last + 1 < uids.size() && uids[last + 1] == uids[last] + 1)
            ++last;
        if (!set.empty())
            set += ',';
        set += std::to_string(uids[i]);
        if (last > i)
            set.append(":").append(std::to_string(uids[last]));
        i = last + 1;
    }
    return set;
}

std::string ImapFolder::openCommand(std::string_view folder, bool readOnly)
{
    // EXAMINE opens the folder read-only: the server then changes no flag at all, not even \Recent.
    return std::string(readOnly ? "EXAMINE " : "SELECT ") + imapQuoted(imapFolderName(folder));
}

ImapReply ImapFolder::open(std::string_view folder, bool readOnly)
{
    return m_conversation.command(openCommand(folder, readOnly));
}

// Sending and then answering makes one exchange, read the same way as the second command of
// openAndSearch.
ImapReply ImapFolder::search(const ImapSearch& search, std::vector<std::uint32_t>& uids)
{
    m_conversation.send(searchCommand(search));
    return searchAnswer(uids);
}

ImapFolder::Opened ImapFolder::openAndSearch(std::string_view folder, bool readOnly, const ImapSearch& search,
                                             std::vector<std::uint32_t>& uids)
{
    uids.clear();
    // Both commands go out before any answer is read, so the search costs no round trip of its
    // own.
    m_conversation.send(openCommand(folder, readOnly));
    m_conversation.send(searchCommand(search));
    Opened opened{m_conversation.answer(), ImapReply{}};
    // When the folder did not open, the search answer is passed over, and search keeps the default
    // reply, whose status is Lost.
    if (opened.open.ok())
        opened.search = searchAnswer(uids);
    else
        m_conversation.skip();
    return opened;
}

ImapReply ImapFolder::searchAnswer(std::vector<std::uint32_t>& uids)
{
    uids.clear();
    ImapReply reply = m_conversation.answer([&uids](std::string_view response) {
        if (!startsWithIgnoringCase(response, "* SEARCH"))
            return;
        // After the 8 characters of "* SEARCH", the rest is split at spaces. The empty piece
        // before the first space, anything that is not a number, and UID 0 are skipped.
        response.remove_prefix(8);
        while (!response.empty()) {
            const std::size_t space = response.find(' ');
            if (const auto uid = numberOf<std::uint32_t>(response.substr(0, space)); uid && *uid > 0)
                uids.push_back(*uid);
            response.remove_prefix(space == std::string_view::npos ? response.size() : space + 1);
        }
    });
    // Sorted and without duplicates, the list suits uidSet's ranges and the binary search in
    // sizes.
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    return reply;
}

ImapReply ImapFolder::sizes(std::span<const std::uint32_t> uids,
                            std::map<std::uint32_t, std::uint64_t>& sizes)
{
    // RFC822.SIZE is each message's size in bytes.
    return m_conversation.command("UID FETCH " + uidSet(uids) + " (UID RFC822.SIZE)",
                                  [&sizes, uids](std::string_view response) {
                                      const auto items = fetchItems(response);
                                      if (!items)
                                          return;
                                      const auto uid = itemValue(*items, "UID");
                                      const auto size = itemValue(*items, "RFC822.SIZE");
                                      if (!uid || !size)
                                          return;
                                      // std::binary_search needs the uids in ascending order, as
                                      // searchAnswer leaves them.
                                      const auto u = numberOf<std::uint32_t>(*uid);
                                      const auto s = numberOf<std::uint64_t>(*size);
                                      // Only what was asked: memory stays bounded by the request.
                                      if (u && s && std::binary_search(uids.begin(), uids.end(), *u))
                                          sizes[*u] = *s;
                                  });
}

ImapReply ImapFolder::fetchSection(std::span<const std::uint32_t> uids, std::string_view section,
                                   std::string_view answer, std::size_t largest, const Wanted& wanted,
                                   const Arrived& arrived)
{
    // A literal whose UID stands before it goes where it belongs; one whose UID follows it is
    // held until the response names it.
    std::string candidate;
    bool literal = false;
    bool dropped = false; // for its size
    // Called when a literal is announced, before its bytes are read. Appending "{0})" closes the
    // partial response so that fetchItems can parse it; the second-last item must then be the
    // asked-for answer name, whose value the literal is.
    const auto route = [&](std::string_view before, std::size_t size) -> std::string* {
        const std::string closed = std::string(before) + "{0})";
        const auto items = fetchItems(closed);
        if (!items || items->size() < 2 || !startsWithIgnoringCase((*items)[items->size() - 2], answer))
            return nullptr;
        // When the UID comes after the literal, it is not known yet, so the bytes are taken and
        // judged later in untagged.
        if (const auto u = itemValue(*items, "UID")) {
            const auto uid = numberOf<std::uint32_t>(*u);
            if (!uid || !wanted(*uid))
                return nullptr;
        }
        // A literal larger than largest is read and dropped, and dropped lets untagged report the
        // message as too large.
        if (size > largest) {
            dropped = true;
            return nullptr;
        }
        candidate.clear();
        candidate.reserve(size);
        literal = true;
        return &candidate;
    };
    // Runs once per untagged response, after its literals. The flags belong to that one response
    // and are reset at once for the next.
    const auto untagged = [&](std::string_view response) {
        const auto items = fetchItems(response);
        const bool taken = literal;
        const bool tooLarge = dropped;
        literal = dropped = false;
        if (!items) {
            // Bytes that were taken but end up unused are reported to the conversation, so they
            // count against its limit on bytes not kept.
            if (taken)
                m_conversation.discarded(candidate.size());
            return;
        }
        const auto u = itemValue(*items, "UID");
        const auto value = itemValue(*items, answer, true);
        const auto uid = u ? numberOf<std::uint32_t>(*u) : std::nullopt;
        if (!uid || !value || !wanted(*uid)) {
            if (taken) // a message not asked for, or a second time
                m_conversation.discarded(candidate.size());
            return;
        }
        Fetched fetched;
        if (value->starts_with('{')) {
            // A literal the route refused, because its UID was not wanted or it belonged to
            // another item, yields nothing.
            if (!taken && !tooLarge)
                return;
            fetched.bytes = std::move(candidate);
            // A moved-from string has no specified content, so it is reset before the next
            // literal.
            candidate = std::string();
        } else if (value->starts_with('"')) {
            // A short value may come as a quoted string instead of a literal.
            fetched.bytes = unquoted(*value);
        } else {
            fetched.expunged = true; // NIL
        }
        // A quoted value longer than largest is also too large, and a too-large message arrives
        // with empty bytes.
        fetched.found = !tooLarge && fetched.bytes.size() <= largest;
        fetched.tooLarge = !fetched.found;
        if (fetched.tooLarge)
            fetched.bytes.clear();
        arrived(*uid, std::move(fetched));
    };
    return m_conversation.command("UID FETCH " + uidSet(uids) + " (UID " + std::string(section) + ")",
                                  untagged, route);
}

ImapReply ImapFolder::fetchOne(std::uint32_t uid, std::string_view section, std::string_view answer,
                               std::size_t largest, Fetched& fetched)
{
    // fetched is reset first, so a UID the server gives no answer for leaves the default values.
    fetched = Fetched();
    // After the first arrival, done turns wanted false, so a second response for the same UID is
    // discarded.
    bool done = false;
    return fetchSection(
        std::span<const std::uint32_t>(&uid, 1), section, answer, largest,
        [&](std::uint32_t u) { return u == uid && !done; },
        [&](std::uint32_t, Fetched&& message) {
            fetched = std::move(message);
            done = true;
        });
}

ImapReply ImapFolder::fetch(std::uint32_t uid, std::size_t largest, Fetched& message)
{
    // BODY.PEEK[] leaves the \Seen flag alone, and the server names the item BODY[] in its answer.
    return fetchOne(uid, "BODY.PEEK[]", "BODY[]", largest, message);
}

ImapReply ImapFolder::fetchMany(std::span<const std::uint32_t> uids, std::size_t largest,
                                const Wanted& wanted, const Arrived& arrived)
{
    return fetchSection(uids, "BODY.PEEK[]", "BODY[]", largest, wanted, arrived);
}

ImapReply ImapFolder::headerFields(std::uint32_t uid, Fetched& header)
{
    // At most 64 KiB for the four header fields; a larger answer comes back marked as too large.
    constexpr std::size_t kLargestHeader = 64 * 1024;
    return fetchOne(uid, "BODY.PEEK[HEADER.FIELDS (FROM DATE SUBJECT MESSAGE-ID)]", "BODY[HEADER.FIELDS",
                    kLargestHeader, header);
}

ImapReply ImapFolder::markSeen(std::span<const std::uint32_t> uids)
{
    // +FLAGS.SILENT asks the server not to send the new flags back in untagged FETCH responses.
    return m_conversation.command("UID STORE " + uidSet(uids) + " +FLAGS.SILENT (\\Seen)");
}

ImapReply ImapFolder::logout()
{
    return m_conversation.command("LOGOUT");
}

} // namespace reader
