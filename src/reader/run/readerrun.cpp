/*
 * Drives one bestellcode call. Messages go through ReadAhead, whose callbacks reach written() in
 * the order they were handed over; it passes on each order, prints the message's notes and marks
 * unread messages. A valid order repeating an earlier one is given to the sink as a repeat rather
 * than numbered, while invalid orders are always numbered. Outside notes are written only after
 * settle() has flushed pending messages, and finish() flushes, ends the sink and turns the count
 * and flags into the exit status.
 */
#include "reader/run/readerrun.h"

#include "order/ordercode.h"
#include "reader/report/text.h"
#include "reader/text/printable.h"

namespace reader {

namespace {

// Standard output is not written while libytnef, on a reading thread, has sent it nowhere.
Write guardedFromLibraries(Write out)
{
    // Every write to standard output takes the shared lock, so it never overlaps the time when a
    // reading thread holds it.
    return [out = std::move(out)](std::string_view text) {
        const std::lock_guard lock(standardOutputLock());
        out(text);
    };
}

} // namespace

ReaderRun::ReaderRun(Format format, Write out, Write err, ReadAhead::DecoderMaker makeDecoder,
                     std::size_t workers)
    : m_err(std::move(err)), m_format(format), m_sink(makeSink(format, guardedFromLibraries(std::move(out)))),
      m_readAhead(makeDecoder, workers)
{
}

void ReaderRun::say(std::string_view text)
{
    m_err("bestellcode: " + printable(text) + "\n");
}

void ReaderRun::note(std::string_view text)
{
    // Messages handed over earlier are written first, so this note follows what they give.
    settle();
    say(text);
}

void ReaderRun::cannotRead(std::string_view error)
{
    note(error);
    m_unread = true;
}

void ReaderRun::read(MessageSource& source)
{
    RawMessage message;
    while (source.next(message)) {
        read(std::move(message));
        message = RawMessage();
    }
}

void ReaderRun::read(RawMessage&& message, std::function<void(bool)> readWhole)
{
    m_readAhead.read(std::move(message), [this, readWhole = std::move(readWhole)](ReadMessage&& read) {
        const bool whole = read.result.readWhole();
        written(std::move(read));
        if (readWhole)
            readWhole(whole);
    });
}

void ReaderRun::settle()
{
    m_readAhead.finish();
}

// Called in the order the messages were handed over, never from inside another's call.
void ReaderRun::written(ReadMessage&& read)
{
    for (CheckedOrder& checked : read.orders)
        order(std::move(checked));
    const MessageResult& result = read.result;
    for (const std::string& text : result.notes())
        say(text);
    m_unread = m_unread || !result.readWhole();
    // Skipped for a refused message, since notes() has already told its refusal.
    if (result.codes == 0 && result.refusal.empty()) {
        const MessageInfo& info = *result.info;
        const bool standardInput = info.origin.input.empty() && info.origin.file.empty();
        say("In " + std::string(standardInput ? "der " : "") + describe(info) +
            " steht kein Bestellcode (die Zeile „" + std::string(order::kHeader) + "“ fehlt).");
    }
}

void ReaderRun::order(CheckedOrder&& order)
{
    if (order.valid()) {
        // Only valid orders are checked for repeats; the number passed is the one the order would
        // get.
        if (const std::optional<std::size_t> first = m_repeats.earlier(order, m_orders + 1)) {
            m_sink->repeated(order, *first);
            if (m_format != Format::Text) {
                const std::string text = repeatNote(order, *first);
                // Outside the text format the note also goes to the error output, without its last
                // character, since say ends the line itself.
                say(std::string_view(text).substr(0, text.size() - 1));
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
    settle();
    m_sink->finish();
    // Finding no order at all, or leaving anything unread, takes precedence over an invalid code.
    if (m_unread || m_orders == 0)
        return kExitNoCode;
    return m_invalid ? kExitInvalid : kExitValid;
}

} // namespace reader
