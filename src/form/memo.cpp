/*
 * The memo text is one string whose lines are separated by kLineBreak, and the line helpers find
 * lines by scanning for it. setLine and insertLine build the new whole text and pass it to
 * setText. An index past the last line makes line return an empty view and makes both edits do
 * nothing.
 */
#include "form/memo.h"

#include "form/windowdescription.h"

namespace form {

std::size_t Memo::lineStart(std::size_t index) const
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t brk = m_text.find(kLineBreak, start);
        if (brk == std::string::npos)
            return std::string::npos;
        start = brk + kLineBreak.size();
    }
    return start;
}

std::size_t Memo::lineEnd(std::size_t start) const
{
    const std::size_t brk = m_text.find(kLineBreak, start);
    return brk == std::string::npos ? m_text.size() : brk;
}

std::size_t Memo::lineCount() const
{
    // Text without a break counts as one line, even when empty. A trailing break adds an empty
    // last line, so designed items "a" and "b" give 3 lines.
    std::size_t count = 1;
    for (std::size_t pos = m_text.find(kLineBreak); pos != std::string::npos;
         pos = m_text.find(kLineBreak, pos + kLineBreak.size()))
        ++count;
    return count;
}

std::string_view Memo::line(std::size_t index) const
{
    const std::size_t start = lineStart(index);
    if (start == std::string::npos)
        return {};
    return std::string_view(m_text).substr(start, lineEnd(start) - start);
}

void Memo::setLine(std::size_t index, std::string_view text)
{
    const std::size_t start = lineStart(index);
    if (start == std::string::npos)
        return;
    std::string changed = m_text;
    changed.replace(start, lineEnd(start) - start, text);
    setText(changed);
}

void Memo::insertLine(std::size_t index, std::string_view text)
{
    const std::size_t start = lineStart(index);
    if (start == std::string::npos)
        return;
    std::string changed = m_text;
    // The new line and a break go in front of the line now at index, which moves down by one.
    changed.insert(start, std::string(text) + std::string(kLineBreak));
    setText(changed);
}

Properties Memo::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    std::string text;
    // Every designed item is followed by a break, including the last.
    for (std::string_view line : description.items) {
        text += line;
        text += kLineBreak;
    }
    changed |= assign(m_text, std::move(text), Property::Text);
    return changed;
}

} // namespace form
