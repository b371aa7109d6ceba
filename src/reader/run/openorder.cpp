/*
 * Reads every message of a source with one MailReader, drops repeats, and decides what the window
 * opens. Nothing is opened when there is no code, more than one, a code in a message not read
 * whole, or an invalid code; otherwise the one valid order opens, with its warnings and the notes
 * as hints. Each outcome is a German message listing at most kListed items. orderInFile and
 * orderInText only wrap a path or a text as a source, and openOrder loads the values into the
 * form.
 */
#include "reader/run/openorder.h"

#include "form/tform1.h"
#include "reader/run/mailreader.h"
#include "reader/run/repeats.h"
#include "reader/source/inputs.h"
#include "reader/source/stream.h"
#include "reader/text/printable.h"

#include <vector>

namespace reader {

namespace {

// More than this many lines make a message box taller than a laptop's screen.
constexpr std::size_t kListed = 10;

// Names where an order stands: the file when known, otherwise the message number when above zero,
// and always the line, e.g. "Nachricht 3, Zeile 12".
std::string placeIn(const CheckedOrder& order)
{
    std::string place;
    if (order.message && !order.message->origin.file.empty())
        place = "„" + order.message->origin.file + "“, ";
    else if (order.message && order.message->origin.number > 0)
        place = "Nachricht " + std::to_string(order.message->origin.number) + ", ";
    return place + "Zeile " + std::to_string(order.line);
}

// One bullet per line, made printable; beyond kListed the rest are summed up, e.g. 13 lines give
// 10 bullets and "… und 3" followed by `more`.
std::string bullets(const std::vector<std::string>& lines, std::string_view more)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < kListed; ++i)
        text += "\n• " + printable(lines[i]);
    if (lines.size() > kListed)
        text += "\n• … und " + std::to_string(lines.size() - kListed) + " " + std::string(more);
    return text;
}

std::vector<std::string> messagesOf(const std::vector<Problem>& problems)
{
    std::vector<std::string> lines;
    for (const Problem& problem : problems)
        lines.push_back(problem.message);
    return lines;
}

} // namespace

OrderToOpen orderIn(MessageSource& source, std::string_view where, std::unique_ptr<MimeDecoder> decoder)
{
    MailReader reader(std::move(decoder));
    // The same code twice (pasted twice, or quoted in a reply) is one order.
    RepeatedOrders repeats;
    std::vector<CheckedOrder> orders;
    std::vector<std::string> notes;
    // A message that could not be read may hold another code, so then no code is certain.
    bool unread = false;
    RawMessage raw;
    while (source.next(raw)) {
        const MessageResult result = reader.read(std::move(raw), [&](CheckedOrder&& order) {
            // A repeat gets the number it would have taken; when its key was seen before it is
            // dropped and the first copy kept.
            if (!repeats.earlier(order, orders.size() + 1))
                orders.push_back(std::move(order));
        });
        unread = unread || !result.readWhole();
        for (std::string& note : result.notes())
            notes.push_back(std::move(note));
        // Reset after the move so the next message starts from a fresh RawMessage.
        raw = RawMessage();
    }

    const std::string in(where);
    OrderToOpen found;
    // Without notes nothing went wrong while reading, so the header line is simply absent.
    if (orders.empty()) {
        found.message =
            notes.empty()
                ? "In " + in + " steht kein Bestellcode (die Zeile „" + std::string(order::kHeader) +
                      "“ fehlt)."
                : "In " + in + " wurde kein Bestellcode gefunden:" + bullets(notes, "weitere Hinweise");
        return found;
    }
    // Checked before validity: two codes are refused even when one is valid, and each is listed
    // with its place and whether it is valid.
    if (orders.size() > 1) {
        std::vector<std::string> places;
        for (const CheckedOrder& order : orders)
            places.push_back("Bestellcode in " + placeIn(order) +
                             (order.valid() ? ": gültig" : ": ungültig"));
        found.message = "In " + in + " stehen " + std::to_string(orders.size()) +
                        " verschiedene Bestellcodes. Geöffnet wird nur eine Datei oder ein Text mit genau "
                        "einem Bestellcode." +
                        bullets(places, "weitere");
        return found;
    }
    CheckedOrder& order = orders.front();
    // Even a single valid code is not opened when some message was not read whole, since another
    // code may have been missed.
    if (unread) {
        found.message =
            "In " + in + " steht ein Bestellcode (" + placeIn(order) +
            "), aber nicht alles darin konnte gelesen werden, und dort könnte ein anderer stehen. "
            "Geöffnet wird nichts:" +
            bullets(notes, "weitere Hinweise");
        return found;
    }
    if (!order.valid()) {
        found.message =
            "Der Bestellcode in " + in + ", " + placeIn(order) +
            ", ist ungültig und wird nicht geöffnet:" + bullets(messagesOf(order.errors), "weitere Fehler");
        return found;
    }
    // The order's warnings come first, then the notes, which here can only be warnings of messages
    // without a code.
    std::vector<std::string> hints = messagesOf(order.warnings);
    hints.insert(hints.end(), notes.begin(), notes.end());
    if (!hints.empty())
        found.message =
            "Die Bestellung aus " + in + " ist geöffnet. Hinweise dazu:" + bullets(hints, "weitere Hinweise");
    // Moved out last, after its warnings were copied into the hints.
    found.order = std::move(order);
    return found;
}

OrderToOpen orderInFile(const std::string& path, std::unique_ptr<MimeDecoder> decoder,
                        const CodeScanner& scanner)
{
    OpenedInput input = openInput(path, scanner);
    if (!input.source)
        return {std::nullopt, input.error};
    return orderIn(*input.source, "„" + path + "“", std::move(decoder));
}

OrderToOpen orderInText(std::string_view text, std::unique_ptr<MimeDecoder> decoder)
{
    StreamSource source(std::make_unique<MemoryStream>(text), "abgelegter Text", text.size());
    return orderIn(source, "dem abgelegten Text", std::move(decoder));
}

std::string openOrder(TForm1& form, const OrderToOpen& found)
{
    // The form is touched only when there is an order; the message is returned either way and may
    // be empty.
    if (found.order)
        form.loadOrderCode(found.order->values);
    return found.message;
}

} // namespace reader
