/*
 * Builds the German progress text and redraws it in place on one terminal line, writing through
 * the given Write function. update records the latest counts and redraws at most every 200 ms,
 * clear blanks the line, and finish redraws the last counts and ends the line. m_width, the widest
 * text drawn since the line was last cleared or finished, is what the padding and clearing rely
 * on.
 */
#include "reader/imap/progressline.h"

#include "form/utf8.h"

#include <algorithm>
#include <cmath>

namespace reader {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(200);

// Inserts a dot before each group of three digits counted from the right, e.g. 1234567 gives
// "1.234.567".
std::string grouped(std::size_t number)
{
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += '.';
        text += digits[i];
    }
    return text;
}

} // namespace

std::string progressText(std::size_t done, std::size_t total, double seconds)
{
    std::string text =
        grouped(done) + " von " + grouped(total) + (total == 1 ? " Nachricht" : " Nachrichten") + " gelesen";
    // The rate is left out until 0.05 s have passed and one message is done, so an early near-zero
    // time cannot blow it up.
    if (seconds >= 0.05 && done > 0)
        text += ", " + grouped(static_cast<std::size_t>(std::lround(static_cast<double>(done) / seconds))) +
                " je Sekunde";
    return text;
}

ProgressLine::ProgressLine(Write terminal) : m_terminal(std::move(terminal)) {}

void ProgressLine::draw(const std::string& text)
{
    const std::size_t width = utf8::length(text);
    std::string line = "\r" + text;
    // Trailing spaces overwrite what is left of a longer earlier text, since "\r" only moves the
    // cursor back.
    if (width < m_width)
        line += std::string(m_width - width, ' ');
    m_terminal(line);
    m_width = std::max(width, m_width);
}

void ProgressLine::update(std::size_t done, std::size_t total)
{
    m_done = done;
    m_total = total;
    const Clock::time_point now = Clock::now();
    // The first draw and the final count (done reaching total) are never skipped.
    if (m_width > 0 && now - m_drawn < kRedrawEvery && done < total)
        return;
    m_drawn = now;
    draw(progressText(done, total, std::chrono::duration<double>(now - m_start).count()));
}

void ProgressLine::clear()
{
    if (m_width == 0)
        return;
    m_terminal(std::string("\r").append(m_width, ' ').append("\r"));
    m_width = 0;
}

void ProgressLine::finish()
{
    // With no counts recorded there is no line to finish.
    if (m_total == 0)
        return;
    draw(progressText(m_done, m_total, std::chrono::duration<double>(Clock::now() - m_start).count()));
    m_terminal("\n");
    m_width = 0;
}

} // namespace reader
