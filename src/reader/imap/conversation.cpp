/*
 * Runs one IMAP command-and-answer exchange at a time over m_transport. send queues tagged lines
 * ("t1", "t2" …) in m_outgoing, and answer flushes them and reads lines until the tag of the
 * oldest unanswered command returns. Untagged lines go to the untagged callback, and literals go
 * to where the literal route points or are dropped. Every answer starts a new deadline and a new
 * count of unkept bytes, and receive enforces both on each read. skip advances the answered tag so
 * that a later answer swallows that command's tagged line.
 */
#include "reader/imap/conversation.h"

#include "form/utf8.h"
#include "reader/text/ascii.h"
#include "reader/text/printable.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace reader {

namespace {

// How much readLine asks the transport for at a time, and the largest buffer used to drop a
// literal.
constexpr std::size_t kChunk = 64 * 1024;
// No message the reader takes comes near this; a larger announcement is not a mail server's.
constexpr std::size_t kLongestLiteral = std::size_t{1} << 30;

bool startsWithWord(std::string_view text, std::string_view word)
{
    // The word must be followed by a space or end the text, so "OKAY" does not count as "OK".
    return startsWithIgnoringCase(text, word) && (text.size() == word.size() || text[word.size()] == ' ');
}

// A status response carries free text, in which "{5}" at the end is not a literal.
bool isStatusResponse(std::string_view untagged)
{
    // Callers pass only lines that start with "* ", which this strips.
    untagged.remove_prefix(2);
    for (std::string_view word : {"OK", "NO", "BAD", "BYE", "PREAUTH"})
        if (startsWithWord(untagged, word))
            return true;
    return false;
}

// The size of the literal announced at the end of `line`, if one is; past kLongestLiteral, more than that.
std::optional<std::size_t> literalAtEnd(std::string_view line)
{
    if (!line.ends_with('}'))
        return std::nullopt;
    const std::size_t open = line.rfind('{');
    // At least one digit must stand between the braces: "{}" is no literal.
    if (open == std::string_view::npos || open + 2 > line.size() - 1)
        return std::nullopt;
    std::size_t size = 0;
    for (char c : line.substr(open + 1, line.size() - open - 2)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Once past kLongestLiteral, the value stops growing, which keeps it from overflowing
        // while staying larger than the limit.
        if (size <= kLongestLiteral)
            size = size * 10 + static_cast<std::size_t>(c - '0');
    }
    return size;
}

// What a server said, made fit for a message: printable and not endless.
std::string serverWords(std::string_view text)
{
    return printable(utf8::shortened(text, 300, " …"));
}

} // namespace

std::chrono::steady_clock::time_point ImapConversation::now() const
{
    // A clock in the limits replaces the steady clock when set, so the time can be supplied from
    // outside.
    return m_limits.clock ? m_limits.clock() : std::chrono::steady_clock::now();
}

std::chrono::milliseconds ImapConversation::transferTime(std::size_t bytes) const
{
    // A rate of 0 is taken as 1 to avoid dividing by zero. Splitting into whole seconds and
    // remainder avoids overflowing bytes * 1000: 2500 bytes at 1000/s give 2000 + 500 = 2500 ms.
    const std::size_t rate = std::max<std::size_t>(m_limits.bytesPerSecond, 1);
    return std::chrono::milliseconds(bytes / rate * 1000 + bytes % rate * 1000 / rate);
}

// Counts bytes as unkept and takes back their transfer time from the deadline.
void ImapConversation::discarded(std::size_t bytes)
{
    m_unkept += bytes;
    m_deadline -= transferTime(bytes);
}

std::size_t ImapConversation::receive(char* buffer, std::size_t size, bool kept, ImapReply& reply)
{
    // A read of 0 bytes means the connection is gone.
    const std::size_t got = m_transport.receive(buffer, size);
    if (got == 0) {
        lost(reply);
        return 0;
    }
    const auto server = [this] {
        return m_limits.server.empty() ? std::string("Der Server")
                                       : "Der Server „" + printable(m_limits.server) + "“";
    };
    // Bytes read into a line count as unkept here. readLiteral subtracts the part of them that
    // turns out to be kept.
    if (!kept)
        m_unkept += got;
    if (m_unkept > m_limits.unkeptBytes) {
        reply.status = ImapReply::Status::Garbled;
        reply.text = server() + " sendet auf einen Befehl mehr als " +
                     std::to_string(m_limits.unkeptBytes >> 20) +
                     " MiB neben den erfragten Nachrichten; die Verbindung wird nicht weiter benutzt.";
        return 0;
    }
    // The deadline is checked after each read, and the message gives the seconds since the answer
    // began.
    if (const auto at = now(); at > m_deadline) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at - m_started).count();
        reply.status = ImapReply::Status::Garbled;
        reply.text = server() + " hat eine Antwort in " + std::to_string(seconds) +
                     " s nicht zu Ende geschickt; die Verbindung wird nicht weiter benutzt.";
        return 0;
    }
    return got;
}

void ImapConversation::lost(ImapReply& reply)
{
    reply.status = ImapReply::Status::Lost;
    reply.text =
        m_bye.empty() ? m_transport.failure() : "Der Server hat die Verbindung beendet („" + m_bye + "“).";
}

// Appends to `line` rather than replacing it, so that after a literal the rest of the response
// joins what came before. A CR before the LF is dropped.
bool ImapConversation::readLine(std::string& line, ImapReply& reply)
{
    std::size_t scanned = m_start;
    for (;;) {
        const char* data = m_buffer.data();
        const void* end = scanned < m_buffer.size()
                              ? std::memchr(data + scanned, '\n', m_buffer.size() - scanned)
                              : nullptr;
        if (end) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(end) - data);
            std::size_t length = at - m_start;
            if (length > 0 && m_buffer[at - 1] == '\r')
                --length;
            line.append(m_buffer, m_start, length);
            m_start = at + 1;
            return true;
        }
        // The limit covers what is already in `line` plus the unfinished tail of the buffer.
        if (line.size() + m_buffer.size() - m_start > kLongestLine) {
            reply.status = ImapReply::Status::Garbled;
            reply.text = "Eine Antwort des Servers ist länger als " + std::to_string(kLongestLine >> 20) +
                         " MiB; die Verbindung wird nicht weiter benutzt.";
            return false;
        }
        // Consumed bytes are erased before growing, and `scanned` skips the bytes already searched
        // for a newline.
        m_buffer.erase(0, m_start);
        m_start = 0;
        scanned = m_buffer.size();
        m_buffer.resize(scanned + kChunk);
        const std::size_t got = receive(m_buffer.data() + scanned, kChunk, false, reply);
        m_buffer.resize(scanned + got);
        if (got == 0)
            return false;
    }
}

bool ImapConversation::readLiteral(std::size_t size, std::string* into, ImapReply& reply)
{
    // Part of the literal may already sit in the buffer behind its announcing line.
    const std::size_t buffered = std::min(size, m_buffer.size() - m_start);
    if (into) {
        into->append(m_buffer, m_start, buffered);
        m_unkept -= std::min(m_unkept, buffered); // counted when they came in with a line
    }
    m_start += buffered;
    std::size_t missing = size - buffered;
    if (missing == 0)
        return true;
    // The buffer is empty now, so the rest of the literal is read past it.
    m_buffer.clear();
    m_start = 0;
    if (into) {
        // The bulk of a message goes straight into its place, without a second copy.
        std::size_t filled = into->size();
        into->resize(filled + missing);
        while (missing > 0) {
            const std::size_t got = receive(into->data() + filled, missing, true, reply);
            if (got == 0) {
                // On failure the string shrinks back to what was actually received.
                into->resize(filled);
                return false;
            }
            filled += got;
            missing -= got;
        }
        return true;
    }
    // Dropped bytes pass through a buffer of at most kChunk and count as unkept.
    std::string dropped(std::min(missing, kChunk), '\0');
    while (missing > 0) {
        const std::size_t got = receive(dropped.data(), std::min(missing, dropped.size()), false, reply);
        if (got == 0)
            return false;
        missing -= got;
    }
    return true;
}

ImapReply ImapConversation::command(std::string_view command, const UntaggedResponse& untagged,
                                    const LiteralRoute& literal)
{
    send(command);
    return answer(untagged, literal);
}

void ImapConversation::send(std::string_view command)
{
    // Held until an answer is awaited, so that commands sent together leave in one packet.
    m_outgoing.append("t").append(std::to_string(++m_tags)).append(" ").append(command).append("\r\n");
}

// For a command whose answer is never awaited. Its tag is remembered and swallowed when it
// arrives, and m_answered moves past it so the next answer expects the following tag.
void ImapConversation::skip()
{
    m_skipped.push_back(std::string("t").append(std::to_string(++m_answered)).append(" "));
}

ImapReply ImapConversation::answer(const UntaggedResponse& untagged, const LiteralRoute& literal)
{
    ImapReply reply;
    // Each answer gets its own time limit and unkept count.
    m_started = now();
    m_deadline = m_started + m_limits.time;
    m_unkept = 0;
    const std::string tag = std::string("t").append(std::to_string(++m_answered)).append(" ");
    if (!m_outgoing.empty()) {
        m_sendFailed = m_sendFailed || !m_transport.send(m_outgoing);
        m_outgoing.clear();
    }
    // An answer awaited with no command outstanding is treated like a lost connection.
    if (m_sendFailed || m_answered > m_tags) {
        lost(reply);
        return reply;
    }
    std::string response;
    for (;;) {
        response.clear();
        if (!readLine(response, reply))
            return reply;
        if (response.starts_with(tag)) {
            const std::string_view rest = std::string_view(response).substr(tag.size());
            const std::size_t space = rest.find(' ');
            const std::string_view status = rest.substr(0, space);
            reply.text =
                space == std::string_view::npos ? std::string() : serverWords(rest.substr(space + 1));
            // A tagged line with any status other than OK, NO or BAD leaves the loop as a garbled
            // reply.
            if (startsWithWord(status, "OK"))
                reply.status = ImapReply::Status::Ok;
            else if (startsWithWord(status, "NO"))
                reply.status = ImapReply::Status::No;
            else if (startsWithWord(status, "BAD"))
                reply.status = ImapReply::Status::Bad;
            else
                break;
            return reply;
        }
        const auto skipped =
            std::find_if(m_skipped.begin(), m_skipped.end(),
                         [&response](const std::string& t) { return response.starts_with(t); });
        if (skipped != m_skipped.end()) {
            m_skipped.erase(skipped);
            continue;
        }
        if (!response.starts_with("* "))
            break; // a continuation request or a foreign tag: nothing this side asked for
        const bool statusResponse = isStatusResponse(response);
        // The text after "* BYE " is kept so that a later lost connection names the server's
        // reason.
        if (statusResponse && startsWithWord(std::string_view(response).substr(2), "BYE"))
            m_bye = serverWords(std::string_view(response).substr(std::min<std::size_t>(6, response.size())));
        // A response may carry several literals. After each one, readLine appends the rest of the
        // line, which may end in another announcement.
        while (!statusResponse) {
            const std::optional<std::size_t> size = literalAtEnd(response);
            if (!size)
                break;
            if (*size > kLongestLiteral) {
                reply.status = ImapReply::Status::Garbled;
                reply.text = "Der Server kündigt mehr als " + std::to_string(kLongestLiteral >> 20) +
                             " MiB am Stück an; die Verbindung wird nicht weiter benutzt.";
                return reply;
            }
            // The route sees the response text before the latest "{" and the size. It returns
            // where to store the bytes, or null to drop them.
            const std::string_view before(response.data(), response.rfind('{'));
            std::string* into = literal ? literal(before, *size) : nullptr;
            if (into) // a large message over a slow line is no fault
                m_deadline += transferTime(*size);
            if (!readLiteral(*size, into, reply) || !readLine(response, reply))
                return reply;
        }
        if (untagged)
            untagged(response);
    }
    reply.status = ImapReply::Status::Garbled;
    reply.text = "Der Server antwortet unverständlich („" + serverWords(response) +
                 "“); die Verbindung wird nicht weiter benutzt.";
    return reply;
}

} // namespace reader
