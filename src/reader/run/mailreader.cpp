/*
 * Turns one raw message into checked orders. The bytes are converted to UTF-8 and decoded into
 * headers and text, and each code found in the text is checked, tagged with the shared message
 * information and handed to `found` at once. The returned MessageResult counts the codes and
 * carries the source's failure and the decoder's refusal, which notes() turns into lines for the
 * shop.
 */
#include "reader/run/mailreader.h"

#include "reader/codes/positions.h"
#include "reader/text/encoding.h"

namespace reader {

MailReader::MailReader(std::unique_ptr<MimeDecoder> decoder) : m_decoder(std::move(decoder)) {}

MessageResult MailReader::read(RawMessage&& message, const std::function<void(CheckedOrder&&)>& found)
{
    // Shared by every order of the message, so each order's `message` stays valid after the result
    // is gone.
    auto info = std::make_shared<MessageInfo>();
    info->origin = std::move(message.origin);
    info->warnings = std::move(message.warnings);
    MessageResult result;
    result.failure = std::move(message.failure);
    const bool sourceCutOff = message.cutOff;

    convertToUtf8(message.bytes);
    DecodedMessage decoded = m_decoder->decode(std::move(message.bytes));
    info->isMail = decoded.isMail;
    info->headers = std::move(decoded.headers);
    for (std::string& warning : decoded.warnings)
        info->warnings.push_back(std::move(warning));
    result.refusal = std::move(decoded.refusal);
    // A failure of the source also counts as cut off, since the text may stop anywhere.
    const bool cutOff = sourceCutOff || decoded.cutOff || !result.failure.empty();
    result.info = info;

    std::vector<Problem> messageWarnings;
    for (const std::string& warning : info->warnings)
        messageWarnings.push_back({{}, warning});
    findCodes(decoded.text, [&](FoundCode&& code) {
        // Only a code running to the very end of a cut-off text is suspect; codes before it were
        // read whole.
        const bool endsCutText = cutOff && code.endsText;
        CheckedOrder order = checkOrder(std::move(code));
        if (endsCutText)
            order.errors.push_back(
                {{kValueCount - 1},
                 "Die Nachricht bricht mitten in der Wertezeile ab; der letzte Wert ist womöglich "
                 "unvollständig, der Bestellcode wird deshalb nicht angenommen."});
        order.message = info;
        // Message warnings are put ahead of the order's own warnings.
        order.warnings.insert(order.warnings.begin(), messageWarnings.begin(), messageWarnings.end());
        ++result.codes;
        found(std::move(order));
    });
    return result;
}

ReadMessage MailReader::read(RawMessage&& message)
{
    ReadMessage read;
    read.result = this->read(std::move(message),
                             [&read](CheckedOrder&& order) { read.orders.push_back(std::move(order)); });
    return read;
}

std::vector<std::string> MessageResult::notes() const
{
    std::vector<std::string> notes;
    if (!failure.empty())
        notes.push_back(failure);
    if (!refusal.empty()) {
        notes.push_back(describe(*info) + ": " + refusal);
    } else if (codes == 0) {
        for (const std::string& warning : info->warnings)
            notes.push_back(describe(*info) + ": " + warning);
    }
    return notes;
}

} // namespace reader
