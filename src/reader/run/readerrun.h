#pragma once

// One call of bestellcode over all its inputs: reads message after message, numbers the orders,
// reports an order sent twice (same sender, same 30 values) only once, writes each order to the
// chosen output as soon as it is read, tells the shop on the error output about messages without
// a code or with faults, and works out the exit status.

#include "reader/mime/linkeddecoder.h"
#include "reader/report/sink.h"
#include "reader/run/mailreader.h"
#include "reader/run/repeats.h"

#include <memory>
#include <string>

namespace reader {

inline constexpr int kExitValid = 0;
inline constexpr int kExitInvalid = 1;
inline constexpr int kExitNoCode = 2; // also a wrong call or an input that cannot be read

class ReaderRun {
public:
    ReaderRun(Format format, Write out, Write err, std::unique_ptr<MimeDecoder> decoder = makeMimeDecoder());

    void read(MessageSource& source);
    // True when the message could be read whole (its orders may still be invalid).
    bool read(RawMessage&& message);
    // An input that could not even be opened, or messages that could not be read (German).
    void cannotRead(std::string_view error);
    // A note to the shop on the error output that leaves the exit status as it is (German).
    void note(std::string_view text);

    // Ends the output and gives the exit status: kExitNoCode when no code was found or something
    // could not be read, kExitInvalid when a code is invalid, kExitValid otherwise.
    int finish();

private:
    void order(CheckedOrder&& order);

    Write m_err;
    Format m_format;
    std::unique_ptr<OrderSink> m_sink;
    MailReader m_reader;
    RepeatedOrders m_repeats; // of the valid orders

    std::size_t m_orders = 0;
    bool m_invalid = false;
    bool m_unread = false;
};

} // namespace reader
