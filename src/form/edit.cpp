/*
 * Every text that enters the edit, whether typed, pasted or written by code, goes through admitted
 * and the maximum length before it is stored as UTF-8. Lengths and positions are counted in
 * decoded characters. userEdit reduces a whole new widget text to one replacement and hands it to
 * userReplace.
 */
#include "form/edit.h"

#include "form/singlelinetext.h"
#include "form/utf8.h"
#include "form/windowdescription.h"

#include <algorithm>

namespace form {

std::u32string Edit::admitted(std::u32string_view inserted) const
{
    return singleLine(inserted, m_rejectsCommas ? Commas::Drop : Commas::Keep);
}

std::size_t Edit::userReplace(std::size_t start, std::size_t removed, std::string_view inserted)
{
    std::u32string text = utf8::decode(m_text);
    start = std::min(start, text.size());
    // When the edit is unusable, the text stays as it is and the clamped start is returned as the
    // caret.
    if (!isUsable())
        return start;
    removed = std::min(removed, text.size() - start);
    std::u32string addition = admitted(utf8::decode(inserted));
    const std::size_t kept = text.size() - removed;
    if (m_maxLength > 0)
        addition.resize(std::min(addition.size(), m_maxLength > kept ? m_maxLength - kept : 0));
    text.replace(start, removed, addition);
    announce(assign(m_text, utf8::encode(text), Property::Text));
    return start + addition.size();
}

std::size_t Edit::userEdit(std::string_view newText)
{
    const std::u32string before = utf8::decode(m_text);
    if (!isUsable())
        return before.size();
    const std::u32string after = utf8::decode(newText);
    std::size_t prefix = 0;
    // The common prefix is found first and the suffix is matched only in what lies beyond it.
    // "abcd" to "abXcd" gives prefix 2 and suffix 2, so "X" is inserted at 2 and nothing is
    // removed.
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::u32string inserted = after.substr(prefix, after.size() - prefix - suffix);
    return userReplace(prefix, before.size() - prefix - suffix, utf8::encode(inserted));
}

void Edit::setText(std::string_view text)
{
    const std::u32string wanted = admitted(utf8::decode(text));
    const std::size_t limit = m_maxLength > 0 ? std::min(m_maxLength, wanted.size()) : wanted.size();
    announce(assign(m_text, utf8::encode(std::u32string_view(wanted).substr(0, limit)), Property::Text));
}

Properties Edit::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    // The limits are taken without announcing anything and apply from the next write on.
    m_maxLength = static_cast<std::size_t>(description.maxLength);
    m_rejectsCommas = description.rejectsCommas;
    // Edits are designed empty; an order loaded again clears what the customer typed.
    changed |= assign(m_text, std::string(), Property::Text);
    return changed;
}

} // namespace form
