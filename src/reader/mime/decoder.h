#pragma once

// Turns the bytes of one message into what the code finder reads: the text of the parts a person
// reads (in UTF-8, HTML turned into lines of text) and the sender's header fields. Pasted text
// without mail headers passes through as it is. The decoder is GMime's with libxml2
// (gmimedecoder.h), linked into bestellcode (linkeddecoder.h) or loaded by the order window when it
// first opens a mail (loadeddecoder.h).

#include <memory>
#include <string>
#include <vector>

namespace reader {

struct MailHeaders {
    std::string from;      // decoded: "Jürgen Weiß <juergen@example.org>"
    std::string address;   // the sender's address alone, in lower case: what tells senders apart
    std::string date;      // as written
    std::string subject;   // decoded
    std::string messageId; // without the angle brackets
};

struct DecodedMessage {
    bool isMail = false; // false: text without mail headers, taken as it stands
    MailHeaders headers;
    // The readable parts one after the other with an empty line between two, so that no code runs
    // from one part into the next.
    std::string text;
    bool cutOff = false;               // the mail breaks off inside a part
    std::vector<std::string> warnings; // German, about the message
    // Set when the message could not be decoded at all (German): nothing in it was read.
    std::string refusal;
};

class MimeDecoder {
public:
    virtual ~MimeDecoder() = default;
    // `bytes` in UTF-8 or a single-byte code page; a UTF-16 mail is converted before.
    virtual DecodedMessage decode(std::string&& bytes) = 0;
};

// Text without mail headers, as the decoder takes it: unchanged, with a warning when it holds
// bytes no text has.
DecodedMessage undecodedText(std::string&& bytes);

} // namespace reader
