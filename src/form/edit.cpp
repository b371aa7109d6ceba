#include "edit.h"

#include "utf8.h"

#include <algorithm>

namespace form {

namespace {

// Mail programs break lines at these as well, so none of them may reach a one-line value.
bool isLineBreak(char32_t c)
{
    return c == U'\r' || c == U'\n' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

std::u32string Edit::admitted(std::u32string_view inserted) const
{
    std::u32string result;
    result.reserve(inserted.size());
    for (std::size_t i = 0; i < inserted.size(); ++i) {
        const char32_t c = inserted[i];
        if (c == U'\r' && i + 1 < inserted.size() && inserted[i + 1] == U'\n')
            continue; // CR LF is one line break and becomes one space
        if (isLineBreak(c))
            result.push_back(U' ');
        else if (c == U'\0' || (c == U',' && m_rejectsCommas))
            continue;
        else
            result.push_back(c);
    }
    return result;
}

std::size_t Edit::userReplace(std::size_t start, std::size_t removed, std::string_view inserted)
{
    std::u32string text = utf8::decode(m_text);
    start = std::min(start, text.size());
    if (!isUsable())
        return start;
    removed = std::min(removed, text.size() - start);
    std::u32string addition = admitted(utf8::decode(inserted));
    const std::size_t kept = text.size() - removed;
    if (m_maxLength > 0)
        addition.resize(std::min(addition.size(), m_maxLength > kept ? m_maxLength - kept : 0));
    text.replace(start, removed, addition);
    assign(m_text, utf8::encode(text), Property::Text);
    return start + addition.size();
}

std::size_t Edit::userEdit(std::string_view newText)
{
    const std::u32string before = utf8::decode(m_text);
    if (!isUsable())
        return before.size();
    const std::u32string after = utf8::decode(newText);
    std::size_t prefix = 0;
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
    assign(m_text, utf8::encode(std::u32string_view(wanted).substr(0, limit)), Property::Text);
}

} // namespace form
