#pragma once

// What the shop needs to know about the message an order came in: where it lies, who sent it,
// and what was wrong with it. Every order read from one message shares it.

#include "reader/mime/decoder.h"
#include "reader/source/messagesource.h"

#include <string>
#include <vector>

namespace reader {

struct MessageInfo {
    MessageOrigin origin;
    bool isMail = false; // false for text without mail headers
    MailHeaders headers;
    std::vector<std::string> warnings; // German
};

// "„post.mbox“, Nachricht 3 (von Jürgen Weiß <juergen@example.org>, Betreff „Bestellung“)".
std::string describe(const MessageInfo& message);

} // namespace reader
