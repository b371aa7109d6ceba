#pragma once

// Where the reader's messages come from, one at a time: a saved mail or pasted text, an mbox
// file, a Maildir folder. A source hands on the bytes of one message and where it came from; it
// does not look inside them (mime/decoder.h does) and never holds more than one message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reader {

struct MessageOrigin {
    std::string input; // as named on the command line; empty for standard input
    std::size_t number =
        0;            // the message's place in an mbox file or Maildir folder, from 1; 0 for an input of one
    std::string file; // the message's own file in a Maildir folder
    std::uint32_t uid = 0; // the message's UID in an IMAP folder; 0 elsewhere
};

// The origin in German for messages to the shop: "„post.mbox“, Nachricht 3", "Standardeingabe",
// "„imaps://laden@mail.example.de/INBOX“, UID 17".
std::string describe(const MessageOrigin& origin);
// "„post.mbox“, Nachricht 3 kann nicht vollständig gelesen werden."
std::string unreadable(const MessageOrigin& origin);

struct RawMessage {
    MessageOrigin origin;
    std::string bytes;
    std::vector<std::string> warnings; // German: what the source noticed, such as a cut-off last message
    bool cutOff = false;               // the message ends where the input broke off
    std::string failure;               // German; set when the message could not be read at all
};

class MessageSource {
public:
    virtual ~MessageSource() = default;
    // Fills `message` with the next message; false when there is none left.
    virtual bool next(RawMessage& message) = 0;
};

} // namespace reader
