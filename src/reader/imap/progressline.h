#pragma once

// The line on a terminal that shows how far the reading of a long folder has come: how many
// messages of how many, and how many a second. It is redrawn in place at most a few times a
// second, and cleared before other text goes to the same terminal.

#include "reader/text/write.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace reader {

// "1.234 von 5.000 Nachrichten gelesen, 312 je Sekunde"; without the rate before any time has passed.
std::string progressText(std::size_t done, std::size_t total, double seconds);

class ProgressLine {
public:
    explicit ProgressLine(Write terminal);

    void update(std::size_t done, std::size_t total);
    // Takes the line away, so that the next text starts on a clean line.
    void clear();
    // Leaves the last state standing, with a line end.
    void finish();

private:
    using Clock = std::chrono::steady_clock;

    void draw(const std::string& text);

    Write m_terminal;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_drawn;
    std::size_t m_done = 0;
    std::size_t m_total = 0;
    std::size_t m_width = 0; // of the line now shown; 0 when none is
};

} // namespace reader
