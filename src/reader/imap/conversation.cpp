#include "reader/imap/conversation.h"

#include "form/utf8.h"
#include "reader/text/ascii.h"
#include "reader/text/printable.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace reader {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// No message the reader takes comes near this; a larger announcement is not a mail server's.
constexpr std::size_t kLongestLiteral = std::size_t{1} << 30;

bool startsWithWord(std::string_view text, std::string_view word)
{
    return startsWithIgnoringCase(text, word) && (text.size() == word.size() || text[word.size()] == ' ');
}

// A status response carries free text, in which "{5}" at the end is not a literal.
bool isStatusResponse(std::string_view untagged)
{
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
    if (open == std::string_view::npos || open + 2 > line.size() - 1)
        return std::nullopt;
    std::size_t size = 0;
    for (char c : line.substr(open + 1, line.size() - open - 2)) {
        if (c < '0' || c > '9')
            return std::nullopt;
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

void ImapConversation::lost(ImapReply& reply)
{
    reply.status = ImapReply::Status::Lost;
    reply.text =
        m_bye.empty() ? m_transport.failure() : "Der Server hat die Verbindung beendet („" + m_bye + "“).";
}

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
        if (line.size() + m_buffer.size() - m_start > kLongestLine) {
            reply.status = ImapReply::Status::Garbled;
            reply.text = "Eine Antwort des Servers ist länger als " + std::to_string(kLongestLine >> 20) +
                         " MiB; die Verbindung wird nicht weiter benutzt.";
            return false;
        }
        m_buffer.erase(0, m_start);
        m_start = 0;
        scanned = m_buffer.size();
        m_buffer.resize(scanned + kChunk);
        const std::size_t got = m_transport.receive(m_buffer.data() + scanned, kChunk);
        m_buffer.resize(scanned + got);
        if (got == 0) {
            lost(reply);
            return false;
        }
    }
}

bool ImapConversation::readLiteral(std::size_t size, std::string* into, ImapReply& reply)
{
    const std::size_t buffered = std::min(size, m_buffer.size() - m_start);
    if (into)
        into->append(m_buffer, m_start, buffered);
    m_start += buffered;
    std::size_t missing = size - buffered;
    if (missing == 0)
        return true;
    m_buffer.clear();
    m_start = 0;
    if (into) {
        // The bulk of a message goes straight into its place, without a second copy.
        std::size_t filled = into->size();
        into->resize(filled + missing);
        while (missing > 0) {
            const std::size_t got = m_transport.receive(into->data() + filled, missing);
            if (got == 0) {
                into->resize(filled);
                lost(reply);
                return false;
            }
            filled += got;
            missing -= got;
        }
        return true;
    }
    std::string dropped(std::min(missing, kChunk), '\0');
    while (missing > 0) {
        const std::size_t got = m_transport.receive(dropped.data(), std::min(missing, dropped.size()));
        if (got == 0) {
            lost(reply);
            return false;
        }
        missing -= got;
    }
    return true;
}

ImapReply ImapConversation::command(std::string_view command, const UntaggedResponse& untagged,
                                    const LiteralRoute& literal)
{
    ImapReply reply;
    const std::string tag = std::string("t").append(std::to_string(++m_tags)).append(" ");
    if (!m_transport.send(tag + std::string(command) + "\r\n")) {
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
        if (!response.starts_with("* "))
            break; // a continuation request or a foreign tag: nothing this side asked for
        const bool statusResponse = isStatusResponse(response);
        if (statusResponse && startsWithWord(std::string_view(response).substr(2), "BYE"))
            m_bye = serverWords(std::string_view(response).substr(std::min<std::size_t>(6, response.size())));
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
            const std::string_view before(response.data(), response.rfind('{'));
            std::string* into = literal ? literal(before, *size) : nullptr;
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
