#pragma once

// A multi-line memo holding plain text whose lines end in CR LF. A text with n line breaks has
// n + 1 lines; the last one is empty when the text ends in a line break.

#include "form/control.h"

#include <cstddef>

namespace form {

class Memo : public Control {
public:
    static constexpr Kind kKind = Kind::Memo;
    explicit Memo(std::string_view name) : Control(name, kKind) {}

    static constexpr std::string_view kLineBreak = "\r\n";

    const std::string& text() const { return m_text; }
    void setText(std::string_view text) { announce(assign(m_text, text, Property::Text)); }

    std::size_t lineCount() const;
    std::string_view line(std::size_t index) const;
    // Replaces the text of line `index` up to its line break; a missing line is left alone.
    void setLine(std::size_t index, std::string_view text);
    // Puts `text` and a line break before line `index`; past the last line nothing happens.
    void insertLine(std::size_t index, std::string_view text);

protected:
    // The designed lines, each followed by a line break.
    Properties loadDesigned(const ControlDescription& description) override;

private:
    // Byte offset where line `index` starts, or npos when there is no such line.
    std::size_t lineStart(std::size_t index) const;
    std::size_t lineEnd(std::size_t start) const;

    std::string m_text;
};

} // namespace form
