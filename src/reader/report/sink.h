#pragma once

// Where the orders go as they are read: the readable text for the shop, one JSON document, JSON
// Lines or a CSV list. Each order is written when it is found, so a mailbox of any size needs no
// list of its orders.

#include "reader/codes/checkedorder.h"
#include "reader/text/write.h"

#include <memory>

namespace reader {

enum class Format { Text, Json, JsonLines, Csv };

class OrderSink {
public:
    virtual ~OrderSink() = default;
    virtual void order(const CheckedOrder& order, std::size_t number) = 0;
    // `repeat` is the same order as number `first`, already written: the text says so in place,
    // the formats for tools leave it out (the caller notes it on the error output).
    virtual void repeated(const CheckedOrder& repeat, std::size_t first) = 0;
    virtual void finish() = 0;
};

std::unique_ptr<OrderSink> makeSink(Format format, Write out);

} // namespace reader
