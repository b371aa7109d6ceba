/*
 * Turns a message's origin into the German wording used in messages to the shop.
 */
#include "reader/source/messagesource.h"

namespace reader {

std::string describe(const MessageOrigin& origin)
{
    // A Maildir file's own path names the message fully, so input, number and UID are left out.
    if (!origin.file.empty())
        return "„" + origin.file + "“";
    std::string text = origin.input.empty() ? std::string("Standardeingabe") : "„" + origin.input + "“";
    if (origin.number > 0)
        text += ", Nachricht " + std::to_string(origin.number);
    if (origin.uid > 0)
        text += ", UID " + std::to_string(origin.uid);
    return text;
}

std::string unreadable(const MessageOrigin& origin)
{
    // "Die" goes in front only for standard input, giving "Die Standardeingabe kann nicht
    // vollständig gelesen werden."
    return (origin.input.empty() && origin.file.empty() ? "Die " : "") + describe(origin) +
           " kann nicht vollständig gelesen werden.";
}

} // namespace reader
