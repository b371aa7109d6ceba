/*
 * Builds a one-line German description of a message: its origin, then sender and subject in
 * parentheses.
 */
#include "reader/codes/messageinfo.h"

namespace reader {

std::string describe(const MessageInfo& message)
{
    std::string text = describe(message.origin);
    std::string about;
    if (!message.headers.from.empty())
        about = "von " + message.headers.from;
    if (!message.headers.subject.empty())
        about += (about.empty() ? "" : ", ") + std::string("Betreff „") + message.headers.subject + "“";
    // The Message-ID is named only when neither sender nor subject is known.
    if (about.empty() && !message.headers.messageId.empty())
        about = "Message-ID <" + message.headers.messageId + ">";
    return about.empty() ? text : text + " (" + about + ")";
}

} // namespace reader
