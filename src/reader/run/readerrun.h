#pragma once

// One call of bestellcode over all its inputs: reads message after message, numbers the orders,
// reports an order sent twice (same sender, same 30 values) only once, writes each order to the
// chosen output as soon as it is read, tells the shop on the error output about messages without
// a code or with faults, and works out the exit status. Messages are read on other threads
// (readahead.h); what they give is written in the order they were handed over.

#include "reader/mime/linkeddecoder.h"
#include "reader/report/sink.h"
#include "reader/run/readahead.h"
#include "reader/run/repeats.h"

#include <functional>
#include <memory>
#include <string>

namespace reader {

inline constexpr int kExitValid = 0;
inline constexpr int kExitInvalid = 1;
inline constexpr int kExitNoCode = 2; // also a wrong call or an input that cannot be read

class ReaderRun {
public:
    ReaderRun(Format format, Write out, Write err, ReadAhead::DecoderMaker makeDecoder = makeMimeDecoder,
              std::size_t workers = ReadAhead::defaultWorkers());

    void read(MessageSource& source);
    // `readWhole` learns, once the message's orders are written, whether it could be read whole
    // (its orders may still be invalid).
    void read(RawMessage&& message, std::function<void(bool)> readWhole = {});
    // Writes what every message handed over so far gives.
    void settle();
    // An input that could not even be opened, or messages that could not be read (German); after
    // what the messages before it give.
    void cannotRead(std::string_view error);
    // A note to the shop on the error output that leaves the exit status as it is (German).
    void note(std::string_view text);

    // Ends the output and gives the exit status: kExitNoCode when no code was found or something
    // could not be read, kExitInvalid when a code is invalid, kExitValid otherwise.
    int finish();

private:
    void written(ReadMessage&& read);
    void order(CheckedOrder&& order);
    void say(std::string_view text);

    Write m_err;
    Format m_format;
    std::unique_ptr<OrderSink> m_sink;
    ReadAhead m_readAhead;
    RepeatedOrders m_repeats; // of the valid orders

    std::size_t m_orders = 0;
    bool m_invalid = false;
    bool m_unread = false;
};

} // namespace reader
