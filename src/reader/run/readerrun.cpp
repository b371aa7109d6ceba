#include "reader/run/readerrun.h"

#include "order/ordercode.h"
#include "reader/report/text.h"
#include "reader/text/printable.h"

#include <functional>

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
    const MessageInfo& info = *result.info;
    if (!result.failure.empty()) {
        note(result.failure);
        m_unread = true;
    }
    const bool whole = result.failure.empty() && result.refusal.empty();
    if (!result.refusal.empty()) {
        note(describe(info) + ": " + result.refusal);
        m_unread = true;
        return whole;
    }
    if (result.codes > 0)
        return whole; // the warnings are in the orders
    for (const std::string& warning : info.warnings)
        note(describe(info) + ": " + warning);
    const bool standardInput = info.origin.input.empty() && info.origin.file.empty();
    note("In " + std::string(standardInput ? "der " : "") + describe(info) +
         " steht kein Bestellcode (die Zeile „" + std::string(order::kHeader) + "“ fehlt).");
    return whole;
}

namespace {

// What tells two orders apart: the sender and the 30 values. A long value line is kept as its
// start, length and hash, so that a hostile one is not held twice.
std::string orderKey(const CheckedOrder& order)
{
    constexpr std::size_t kKept = 512;
    std::string key = order.message ? order.message->headers.address : std::string();
    key += '\n';
    if (order.valueLine.size() <= kKept)
        return key + order.valueLine;
    return key + order.valueLine.substr(0, kKept) + "\n" + std::to_string(order.valueLine.size()) + "\n" +
           std::to_string(std::hash<std::string>()(order.valueLine));
}

} // namespace

void ReaderRun::order(CheckedOrder&& order)
{
    if (order.valid()) {
        std::string key = orderKey(order);
        if (const auto seen = m_seen.find(key); seen != m_seen.end()) {
            m_sink->repeated(order, seen->second);
            if (m_format != Format::Text) {
                const std::string text = repeatNote(order, seen->second);
                note(std::string_view(text).substr(0, text.size() - 1));
            }
            return;
        }
        m_seen.emplace(std::move(key), m_orders + 1);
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
