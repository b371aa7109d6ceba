// Splitting an mbox file into its messages, as mail servers and mail programs write it, read in
// pieces as it arrives.

#include "reader/source/maildir.h"
#include "reader/source/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One table row: an mbox as raw bytes, the bytes each message should come out as (without its From
// line), and the 1-based numbers of the messages that should carry a warning. For example,
// "CutOffInTheLastMessage" expects two messages and a warning on message 2 only.
struct MboxCase {
    const char* name;
    std::string mbox;
    std::vector<std::string> messages;
    std::vector<std::size_t> warned; // the numbers of the messages with a warning
};

// Lets gtest print only the row's name in failure output, instead of the whole mbox.
void PrintTo(const MboxCase& row, std::ostream* out)
{
    *out << row.name;
}

class MboxSplit : public testing::TestWithParam<MboxCase> {};

// A stream that hands its bytes over a few at a time, as a pipe may.
class Trickle : public reader::ByteStream {
public:
    // step is the most bytes a single read() call hands over, whatever buffer size the caller
    // offers.
    Trickle(std::string bytes, std::size_t step) : m_bytes(std::move(bytes)), m_step(step) {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        // n is the smallest of the caller's buffer size, the step and the bytes left. With 10
        // bytes and a step of 3, the reads give 3, 3, 3, 1, then 0 once m_at reaches the end.
        const std::size_t n = std::min({size, m_step, m_bytes.size() - m_at});
        m_bytes.copy(buffer, n, m_at);
        m_at += n;
        return n;
    }
    // Never reports a failure, so any warning in these tests comes from how the bytes were split.
    bool failed() const override { return false; }

private:
    std::string m_bytes;
    std::size_t m_step;
    // Offset of the first byte not yet handed over; it only grows.
    std::size_t m_at = 0;
};

TEST_P(MboxSplit, GivesTheMessagesBack)
{
    // Each case is read 1 MiB at a time (whole, for these small inputs), then 3 bytes and 1 byte
    // at a time. A From line or a "\n\n" cut across reads must give the same messages and
    // warnings.
    for (const std::size_t step : {std::size_t(1) << 20, std::size_t(3), std::size_t(1)}) {
        reader::StreamSource source(std::make_unique<Trickle>(GetParam().mbox, step), "post.mbox");
        std::vector<std::string> messages;
        std::vector<std::size_t> warned;
        reader::RawMessage message;
        while (source.next(message)) {
            // Messages are numbered from 1 in file order, so the n-th message read must carry
            // number n.
            EXPECT_EQ(message.origin.number, messages.size() + 1);
            messages.push_back(message.bytes);
            // Only which messages warned is compared; the warning text is not.
            if (!message.warnings.empty())
                warned.push_back(message.origin.number);
        }
        EXPECT_EQ(messages, GetParam().messages) << "read " << step << " bytes at a time";
        EXPECT_EQ(warned, GetParam().warned) << "read " << step << " bytes at a time";
    }
}

// The separator line; each row appends "\n" or "\r\n", and no expected message contains it.
const std::string kFromLine = "From juergen@example.de Tue Jan 14 10:00:00 2025";

// In "Two", the blank line before the second From line belongs to the separator, so message 1 ends
// in a single "\n". Only a ">" directly before "From" at a line start is removed once. A From line
// cut short still yields message 2, empty and warned. A leading byte order mark does not hide the
// first From line.
INSTANTIATE_TEST_SUITE_P(
    Reader, MboxSplit,
    testing::Values(
        MboxCase{"One", kFromLine + "\nSubject: a\n\nText\n\n", {"Subject: a\n\nText\n"}, {}},
        MboxCase{"Two",
                 kFromLine + "\nA: 1\n\nx\n\n" + kFromLine + "\nB: 2\n\ny\n\n",
                 {"A: 1\n\nx\n", "B: 2\n\ny\n"},
                 {}},
        MboxCase{"CrLf",
                 kFromLine + "\r\nA: 1\r\n\r\nx\r\n\r\n" + kFromLine + "\r\nB: 2\r\n\r\ny\r\n",
                 {"A: 1\r\n\r\nx\r\n", "B: 2\r\n\r\ny\r\n"},
                 {}},
        MboxCase{"FromInsideAParagraphIsNoSeparator",
                 kFromLine + "\nA: 1\n\nsee below\nFrom here on\n\n",
                 {"A: 1\n\nsee below\nFrom here on\n"},
                 {}},
        MboxCase{"EscapedFromLinesLoseOneMark",
                 kFromLine + "\nA: 1\n\n>From the shop\n>>From the archive\n> >From a quote\nx>From\n\n",
                 {"A: 1\n\nFrom the shop\n>From the archive\n> >From a quote\nx>From\n"},
                 {}},
        MboxCase{"WithoutTheLastEmptyLine", kFromLine + "\nA: 1\n\nx\n", {"A: 1\n\nx\n"}, {}},
        MboxCase{"CutOffInTheLastMessage",
                 kFromLine + "\nA: 1\n\nx\n\n" + kFromLine + "\nB: 2\n\n0,1,2,Jürg",
                 {"A: 1\n\nx\n", "B: 2\n\n0,1,2,Jürg"},
                 {2}},
        MboxCase{
            "CutOffInTheFromLine", kFromLine + "\nA: 1\n\nx\n\nFrom juergen@exa", {"A: 1\n\nx\n", ""}, {2}},
        MboxCase{"ByteOrderMark", "\xEF\xBB\xBF" + kFromLine + "\nA: 1\n\nx\n", {"A: 1\n\nx\n"}, {}}),
    [](const testing::TestParamInfo<MboxCase>& row) { return std::string(row.param.name); });

// Text that does not begin with a From line is handed over whole as one message numbered 0. This
// holds even if a "From " line follows a blank line, for empty text, and for " From" with a
// leading space.
TEST(ReaderMailboxes, AnythingElseIsOneMessage)
{
    for (const std::string& text :
         {std::string("Hallo\n\nFrom x\n"), std::string(), std::string(" From x\n")}) {
        reader::StreamSource source(std::make_unique<reader::MemoryStream>(text), "");
        reader::RawMessage message;
        ASSERT_TRUE(source.next(message));
        EXPECT_EQ(message.bytes, text);
        EXPECT_EQ(message.origin.number, 0u);
        EXPECT_FALSE(source.next(message));
    }
}

// A message larger than the pieces the file is read in, with its separator across two pieces.
TEST(ReaderMailboxes, AMessageLargerThanAPieceIsWhole)
{
    // 3 MiB of 'x'. The expected first message keeps one "\n" of the "\n\n" before the second From
    // line; the other "\n" belongs to the separator.
    const std::string big(3 << 20, 'x');
    const std::string mbox = kFromLine + "\nA: 1\n\n" + big + "\n\n" + kFromLine + "\nB: 2\n\ny\n";
    reader::StreamSource source(std::make_unique<reader::MemoryStream>(mbox), "");
    reader::RawMessage message;
    ASSERT_TRUE(source.next(message));
    EXPECT_EQ(message.bytes, "A: 1\n\n" + big + "\n");
    ASSERT_TRUE(source.next(message));
    EXPECT_EQ(message.bytes, "B: 2\n\ny\n");
    EXPECT_FALSE(source.next(message));
}

TEST(ReaderMailboxes, MaildirNamesSortByTheirTimeOfDelivery)
{
    std::vector<std::string> names = {"1736845260.M1P1.host", "999999999.M9P1.host:2,S",
                                      "1736845200.M2P1.host:2,S", "1736845200.M1P1.host:2,RS",
                                      "courier.no.time"};
    // Names sort by their leading number as a number, not as text: "999999999" comes before
    // "1736845200". Equal numbers fall back to the rest of the name (M1 before M2), and a name
    // without a leading number sorts first.
    std::sort(names.begin(), names.end(), reader::deliveredBefore);
    EXPECT_EQ(names, (std::vector<std::string>{"courier.no.time", "999999999.M9P1.host:2,S",
                                               "1736845200.M1P1.host:2,RS", "1736845200.M2P1.host:2,S",
                                               "1736845260.M1P1.host"}));
}

} // namespace
