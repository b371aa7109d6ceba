#pragma once

// One IMAP connection's exchange of commands and responses: sends a command under a fresh tag and
// reads the server's responses until that tag completes it. A literal ("{n}" and n bytes) is read
// by its count and never scanned for lines, so what a message holds cannot end a response or pass
// for one. It knows no command's meaning (folder.h does) and no connection (transport.h).

#include "reader/imap/transport.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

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

class ImapConversation {
public:
    explicit ImapConversation(ImapTransport& transport) : m_transport(transport) {}

    // `command` must be one line without CR or LF, its arguments already checked or quoted.
    ImapReply command(std::string_view command, const UntaggedResponse& untagged = {},
                      const LiteralRoute& literal = {});

    // The longest response text, apart from its literals, that is read; a longer one ends the exchange.
    static constexpr std::size_t kLongestLine = 64u << 20;

private:
    // One line without its line end, appended to `line`.
    bool readLine(std::string& line, ImapReply& reply);
    bool readLiteral(std::size_t size, std::string* into, ImapReply& reply);
    void lost(ImapReply& reply);

    ImapTransport& m_transport;
    std::string m_buffer;
    std::size_t m_start = 0;
    std::size_t m_tags = 0;
    std::string m_bye; // what the server said when it announced the end of the connection
};

} // namespace reader
