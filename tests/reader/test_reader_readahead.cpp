// Messages read on threads of their own: handed on in the order they were given, with what
// bestellcode writes the same as when one thread reads them all, the bytes under way bounded, and
// a failure on a reading thread not lost.

#include "mailfixtures.h"
#include "readertesting.h"

#include "reader/run/readahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

// Takes a message as text after a pause that changes from message to message, so that a later
// message often is ready before an earlier one; "Fehler" cannot be read at all.
class UnevenDecoder : public reader::MimeDecoder {
public:
    reader::DecodedMessage decode(std::string&& bytes) override
    {
        if (bytes == "Fehler")
            throw std::runtime_error("nicht lesbar");
        std::this_thread::sleep_for(std::chrono::microseconds(bytes.size() % 7 * 200));
        return reader::undecodedText(std::move(bytes));
    }
};

std::unique_ptr<reader::MimeDecoder> makeUnevenDecoder()
{
    return std::make_unique<UnevenDecoder>();
}

reader::RawMessage numbered(std::size_t number, std::string bytes)
{
    reader::RawMessage message;
    message.origin.input = "post.mbox";
    message.origin.number = number;
    message.bytes = std::move(bytes);
    return message;
}

TEST(ReadAhead, HandsOnEveryMessageInTheOrderGiven)
{
    for (const std::size_t workers : {0, 1, 3}) {
        reader::ReadAhead ahead(makeUnevenDecoder, workers);
        std::vector<std::size_t> handedOn;
        for (std::size_t n = 1; n <= 300; ++n)
            ahead.read(numbered(n, std::string(n * 5 % 11 + 1, 'x')),
                       [&handedOn](reader::ReadMessage&& read) {
                           handedOn.push_back(read.result.info->origin.number);
                       });
        ahead.finish();
        ASSERT_EQ(handedOn.size(), 300u) << workers << " workers";
        for (std::size_t i = 0; i < handedOn.size(); ++i)
            ASSERT_EQ(handedOn[i], i + 1) << workers << " workers";
    }
}

// Memory stays bounded however slowly the messages are read; a message above the bound still
// goes through, alone.
TEST(ReadAhead, HoldsNoMoreThanItsBoundOfBytesUnderWay)
{
    constexpr std::size_t kMegabyte = std::size_t(1) << 20;
    reader::ReadAhead ahead(makeUnevenDecoder, 3);
    std::vector<std::size_t> sizes;
    std::size_t handedOn = 0;
    for (std::size_t n = 1; n <= 40; ++n) {
        const std::size_t size = n == 20 ? 3 * reader::ReadAhead::kHeldBytes : kMegabyte + n;
        sizes.push_back(size);
        ahead.read(numbered(n, std::string(size, 'x')), [&handedOn](reader::ReadMessage&&) { ++handedOn; });
        std::size_t underWay = 0;
        for (std::size_t i = handedOn; i + 1 < sizes.size(); ++i)
            underWay += sizes[i];
        EXPECT_LE(underWay, reader::ReadAhead::kHeldBytes) << "after message " << n;
        if (n == 20) {
            EXPECT_EQ(handedOn, 19u);
        }
    }
    ahead.finish();
    EXPECT_EQ(handedOn, 40u);
}

// A message whose reading fails on another thread: the failure comes out where the messages are
// given, after those before it, and the run can still end.
TEST(ReadAhead, AFailureOnAReadingThreadReachesTheGiverInItsPlace)
{
    std::vector<std::size_t> handedOn;
    const auto read = [&handedOn] {
        reader::ReadAhead ahead(makeUnevenDecoder, 3);
        for (std::size_t n = 1; n <= 12; ++n)
            ahead.read(numbered(n, n == 6 ? "Fehler" : std::string(n, 'x')),
                       [&handedOn](reader::ReadMessage&& message) {
                           handedOn.push_back(message.result.info->origin.number);
                       });
        ahead.finish();
    };
    EXPECT_THROW(read(), std::runtime_error);
    EXPECT_EQ(handedOn, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
}

// What bestellcode writes, its notes among the orders included, does not depend on how many
// threads read: every test mail, in every format, with an input that cannot be read between.
TEST(ReadAhead, BestellcodeWritesTheSameWithAnyNumberOfReadingThreads)
{
    std::vector<readertesting::Input> inputs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mailfixtures::kDir)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".eml" || extension == ".mbox"))
            inputs.push_back(
                {entry.path().filename().string(), mailfixtures::bytesOf(entry.path().string())});
    }
    std::sort(inputs.begin(), inputs.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_GT(inputs.size(), 20u);
    const auto run = [&inputs](reader::Format format, std::size_t workers) {
        readertesting::Outcome outcome;
        reader::ReaderRun reading(
            format, [&outcome](std::string_view text) { outcome.out += text; },
            [&outcome](std::string_view text) { outcome.err += text; }, reader::makeMimeDecoder, workers);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            reader::StreamSource source(std::make_unique<reader::MemoryStream>(inputs[i].bytes),
                                        inputs[i].name);
            reading.read(source);
            if (i == inputs.size() / 2)
                reading.cannotRead("„fehlt.eml“ gibt es nicht.");
        }
        outcome.status = reading.finish();
        return outcome;
    };
    for (const reader::Format format :
         {reader::Format::Text, reader::Format::Json, reader::Format::JsonLines, reader::Format::Csv}) {
        const readertesting::Outcome alone = run(format, 0);
        ASSERT_NE(alone.err.find("„fehlt.eml“ gibt es nicht."), std::string::npos);
        for (const std::size_t workers : {1, 4}) {
            const readertesting::Outcome threaded = run(format, workers);
            EXPECT_EQ(threaded.out, alone.out) << workers << " workers";
            EXPECT_EQ(threaded.err, alone.err) << workers << " workers";
            EXPECT_EQ(threaded.status, alone.status) << workers << " workers";
        }
    }
}

} // namespace
