#pragma once

// One IMAP connection's exchange of commands and responses: sends a command under a fresh tag and
// reads the server's responses until that tag completes it. A literal ("{n}" and n bytes) is read
// by its count and never scanned for lines, so what a message holds cannot end a response or pass
// for one. It knows no command's meaning (folder.h does) and no connection (transport.h).

#include "reader/imap/transport.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

struct ImapReply {
    enum class Status {
        Ok,
        No,      // the server refused the command
        Bad,     // the server did not understand it
        Lost,    // the connection broke off or the server ended it
        Garbled, // the server's answer is not IMAP; the connection cannot be used further
    };
    Status status = Status::Lost;
    std::string text; // the server's words after OK, NO or BAD; German why for Lost and Garbled

    bool ok() const { return status == Status::Ok; }
    bool broken() const { return status == Status::Lost || status == Status::Garbled; }
};

// Where the bytes of a literal go: the caller's string, or nowhere (read and dropped) for null.
// `before` is the response up to the literal, `size` its announced length.
using LiteralRoute = std::function<std::string*(std::string_view before, std::size_t size)>;
// Every untagged response of the command, its literals left as "{n}" without their bytes.
using UntaggedResponse = std::function<void(std::string_view response)>;

// What one command may cost before the server counts as broken: a server that never ends its
// answer, or trickles it, must not hold the reader forever nor fill its memory.
struct ImapLimits {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    std::string server; // the host's name, for the messages
    // Bytes of one command's answer apart from the literals taken (unasked news, dropped literals).
    std::size_t unkeptBytes = std::size_t{64} << 20;
    std::chrono::seconds time{120};         // per command, beside the time its literals' bytes take
    std::size_t bytesPerSecond = 32 * 1024; // the slowest line a mailbox is still read over
    Clock clock;                            // std::chrono::steady_clock::now when empty
};

class ImapConversation {
public:
    explicit ImapConversation(ImapTransport& transport, ImapLimits limits = {})
        : m_transport(transport), m_limits(std::move(limits))
    {
    }

    // `command` must be one line without CR or LF, its arguments already checked or quoted.
    ImapReply command(std::string_view command, const UntaggedResponse& untagged = {},
                      const LiteralRoute& literal = {});

    // Pipelining: `send` puts a command on its way under a fresh tag without waiting, and `answer`
    // reads the responses to the oldest command sent and not yet answered, so that a command
    // that follows another costs no round trip of its own. The server answers them in order.
    void send(std::string_view command);
    ImapReply answer(const UntaggedResponse& untagged = {}, const LiteralRoute& literal = {});
    // The oldest command sent and not yet answered is not waited for: its answer, when it comes
    // before a later one's, is passed over.
    void skip();

    // Called from a command's untagged response: a literal taken was not wanted after all, so its
    // bytes count against the command's limits like any others not taken.
    void discarded(std::size_t bytes);

    // The longest response text, apart from its literals, that is read; a longer one ends the exchange.
    static constexpr std::size_t kLongestLine = 64u << 20;

private:
    // One line without its line end, appended to `line`.
    bool readLine(std::string& line, ImapReply& reply);
    bool readLiteral(std::size_t size, std::string* into, ImapReply& reply);
    // Up to `size` bytes from the transport; 0, with `reply` saying why, when the connection broke
    // or the command ran over its limits. Bytes `kept` are those of a literal taken.
    std::size_t receive(char* buffer, std::size_t size, bool kept, ImapReply& reply);
    std::chrono::steady_clock::time_point now() const;
    // How long `bytes` take at the slowest line still allowed.
    std::chrono::milliseconds transferTime(std::size_t bytes) const;
    void lost(ImapReply& reply);

    ImapTransport& m_transport;
    ImapLimits m_limits;
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_started;
    std::size_t m_unkept = 0;
    std::string m_buffer;
    std::size_t m_start = 0;
    std::size_t m_tags = 0;             // commands sent
    std::size_t m_answered = 0;         // commands whose answer was read or given up
    std::string m_outgoing;             // commands sent and not yet handed to the transport
    std::vector<std::string> m_skipped; // the tags of commands whose answers are passed over
    bool m_sendFailed = false;          // the bytes of a command did not all go out
    std::string m_bye;                  // what the server said when it announced the end of the connection
};

} // namespace reader
