#pragma once

// Reads one message as the shop receives it: decodes it (mime/decoder.h), finds the order codes
// in its text and checks each of them. The one way from a message's bytes to its orders, for
// files, mailboxes and whatever else hands over a message.

#include "reader/codes/checkedorder.h"
#include "reader/mime/linkeddecoder.h"
#include "reader/source/messagesource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reader {

struct MessageResult {
    std::shared_ptr<const MessageInfo> info;
    std::size_t codes = 0;
    std::string refusal; // German: why nothing of the message could be read
    std::string failure; // German: the message could not be read whole

    // Whether all of the message was read, so that no code in it can have been missed.
    bool readWhole() const { return failure.empty() && refusal.empty(); }
    // What to tell of the message besides its orders (German): that it could not be read whole,
    // why it was refused, or, when it holds no code, what was wrong with it.
    std::vector<std::string> notes() const;
};

// A message read whole: what it gave besides its orders, and the orders.
struct ReadMessage {
    MessageResult result;
    std::vector<CheckedOrder> orders; // in the order they stand in the message
};

class MailReader {
public:
    explicit MailReader(std::unique_ptr<MimeDecoder> decoder = makeMimeDecoder());

    // Hands on every code of the message, checked, in the order they stand; each carries the
    // message's information and warnings.
    MessageResult read(RawMessage&& message, const std::function<void(CheckedOrder&&)>& found);
    // The same, the orders gathered.
    ReadMessage read(RawMessage&& message);

private:
    std::unique_ptr<MimeDecoder> m_decoder;
};

} // namespace reader
