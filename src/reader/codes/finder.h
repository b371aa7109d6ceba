#pragma once

// Finds order codes in the text of an e-mail: the header line and the value line after it, as a
// customer pastes it, a mail program wraps it, or a reply quotes it. It does not look at the
// values; checking them is CheckedOrder's job.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

struct FoundCode {
    std::size_t line = 0; // of the header, counted from 1
    // Joined back from every line it was wrapped over, quote markers removed; empty when the header
    // was the last thing before an empty line.
    std::string valueLine;
    std::size_t physicalLines = 0; // how many lines of the mail it was spread over
    // A line that follows the 30th value without an empty line in between: a town wrapped after
    // its last comma would end up here, so the shop should see it.
    std::string followingText;
    // The value line is the very end of the text, without a line end after it. Harmless in pasted
    // text; in a mail that was cut off, its last value may be cut too.
    bool endsText = false;
    // Where the value line was joined from two lines of the mail without knowing how: the break
    // fell inside a value, or beside a space, so a space may have been lost or added there.
    struct Join {
        std::size_t position = 0; // of the value the break fell in, from 0
        bool spaceBeside = false;
    };
    std::vector<Join> uncertainJoins;

    bool hasValueLine() const { return !valueLine.empty(); }
};

// The codes in the order they appear, one at a time, so that no list of them is held. Lines may
// end in LF, CR LF or CR; "> ", ">> " and "> > " in front of a line are reply quote markers and belong
// to no value.
void findCodes(std::string_view text, const std::function<void(FoundCode&&)>& found);

// The values of a value line; n commas give n + 1 values.
std::vector<std::string> splitValues(std::string_view valueLine);
std::size_t countValues(std::string_view valueLine);

} // namespace reader
