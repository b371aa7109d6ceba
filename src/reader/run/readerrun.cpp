#include "reader/run/readerrun.h"

#include "order/ordercode.h"
#include "reader/report/text.h"
#include "reader/text/printable.h"

namespace reader {

ReaderRun::ReaderRun(Format format, Write out, Write err, std::unique_ptr<MimeDecoder> decoder)
    : m_err(std::move(err)), m_format(format), m_sink(makeSink(format, std::move(out))),
      m_reader(std::move(decoder))
{
}

void ReaderRun::note(std::string_view text)
{
    m_err("bestellcode: " + printable(text) + "\n");
}

void ReaderRun::cannotRead(std::string_view error)
{
    note(error);
    m_unread = true;
}

void ReaderRun::read(MessageSource& source)
{
    RawMessage message;
    while (source.next(message))
        read(std::move(message));
}

bool ReaderRun::read(RawMessage&& message)
{
    const MessageResult result =
        m_reader.read(std::move(message), [this](CheckedOrder&& o) { order(std::move(o)); });
    for (const std::string& text : result.notes())
        note(text);
    m_unread = m_unread || !result.readWhole();
    if (result.codes == 0 && result.refusal.empty()) {
        const MessageInfo& info = *result.info;
        const bool standardInput = info.origin.input.empty() && info.origin.file.empty();
        note("In " + std::string(standardInput ? "der " : "") + describe(info) +
             " steht kein Bestellcode (die Zeile „" + std::string(order::kHeader) + "“ fehlt).");
    }
    return result.readWhole();
}

void ReaderRun::order(CheckedOrder&& order)
{
    if (order.valid()) {
        if (const std::optional<std::size_t> first = m_repeats.earlier(order, m_orders + 1)) {
            m_sink->repeated(order, *first);
            if (m_format != Format::Text) {
                const std::string text = repeatNote(order, *first);
                note(std::string_view(text).substr(0, text.size() - 1));
            }
            return;
        }
    } else {
        m_invalid = true;
    }
    m_sink->order(order, ++m_orders);
}

int ReaderRun::finish()
{
    m_sink->finish();
    if (m_unread || m_orders == 0)
        return kExitNoCode;
    return m_invalid ? kExitInvalid : kExitValid;
}

} // namespace reader
