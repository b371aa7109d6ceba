#pragma once

// What the reader's tests share besides the test mails (mailfixtures.h): a text read into its
// checked codes, orders written by the sinks, and bestellcode run over inputs held in memory, as
// the program reads them one message or file at a time.

#include "reader/codes/checkedorder.h"
#include "reader/codes/finder.h"
#include "reader/codes/messageinfo.h"
#include "reader/report/csv.h"
#include "reader/report/json.h"
#include "reader/report/sink.h"
#include "reader/run/readerrun.h"
#include "reader/source/stream.h"
#include "reader/text/encoding.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace readertesting {

// `bytes` as the reader takes an input: UTF-16 and a byte-order mark turned into UTF-8.
inline std::string inputToUtf8(std::string_view bytes)
{
    std::string text(bytes);
    reader::convertToUtf8(text);
    return text;
}

inline std::vector<reader::FoundCode> findCodes(std::string_view text)
{
    std::vector<reader::FoundCode> codes;
    reader::findCodes(text, [&codes](reader::FoundCode&& code) { codes.push_back(std::move(code)); });
    return codes;
}

// Every code in the text of one input, checked, without looking for mail headers; `source` names
// the input, as bestellcode names a file.
inline std::vector<reader::CheckedOrder> readOrders(std::string_view text, std::string_view source = {})
{
    std::shared_ptr<reader::MessageInfo> message;
    if (!source.empty()) {
        message = std::make_shared<reader::MessageInfo>();
        message->origin.input = source;
    }
    std::vector<reader::CheckedOrder> orders;
    reader::findCodes(inputToUtf8(text), [&](reader::FoundCode&& code) {
        orders.push_back(reader::checkOrder(std::move(code)));
        orders.back().message = message;
    });
    return orders;
}

// What a sink writes for `orders`, numbered from 1.
inline std::string report(reader::Format format, const std::vector<reader::CheckedOrder>& orders)
{
    std::string out;
    const std::unique_ptr<reader::OrderSink> sink =
        reader::makeSink(format, [&out](std::string_view text) { out += text; });
    for (std::size_t i = 0; i < orders.size(); ++i)
        sink->order(orders[i], i + 1);
    sink->finish();
    return out;
}

inline std::string textReport(const std::vector<reader::CheckedOrder>& orders)
{
    return report(reader::Format::Text, orders);
}

inline std::string jsonReport(const std::vector<reader::CheckedOrder>& orders)
{
    return report(reader::Format::Json, orders);
}

inline std::string jsonString(std::string_view text)
{
    std::string literal;
    reader::appendJsonString(literal, text);
    return literal;
}

inline std::string csvField(std::string_view text)
{
    std::string field;
    reader::appendCsvField(field, text);
    return field;
}

struct Input {
    std::string name; // "-" for standard input
    std::string bytes;
};

struct Outcome {
    std::string out;
    std::string err;
    int status = reader::kExitValid;
};

// bestellcode over `inputs`, each read as the file of that name would be.
inline Outcome run(const std::vector<Input>& inputs, reader::Format format,
                   std::size_t workers = reader::ReadAhead::defaultWorkers())
{
    Outcome outcome;
    reader::ReaderRun reading(
        format, [&outcome](std::string_view text) { outcome.out += text; },
        [&outcome](std::string_view text) { outcome.err += text; }, reader::makeMimeDecoder, workers);
    for (const Input& input : inputs) {
        reader::StreamSource source(std::make_unique<reader::MemoryStream>(input.bytes),
                                    input.name == "-" ? std::string() : input.name);
        reading.read(source);
    }
    outcome.status = reading.finish();
    return outcome;
}

inline Outcome run(const std::vector<Input>& inputs, bool json)
{
    return run(inputs, json ? reader::Format::Json : reader::Format::Text);
}

} // namespace readertesting
