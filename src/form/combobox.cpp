#include "combobox.h"

#include "utf8.h"

#include <algorithm>

namespace form {

void ComboBox::setSelection(std::size_t start, std::size_t length)
{
    const bool changed = start != m_selectionStart || length != m_selectionLength;
    m_selectionStart = start;
    m_selectionLength = length;
    if (changed)
        notify(Property::Selection);
}

void ComboBox::setItemIndex(int index)
{
    if (index < -1 || index >= static_cast<int>(m_items.size()))
        index = -1;
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    notify(Property::ItemIndex);
    assign(m_text, index >= 0 ? m_items[static_cast<std::size_t>(index)] : std::string(), Property::Text);
    setSelection(utf8::length(m_text), 0);
}

void ComboBox::setItems(std::vector<std::string> items)
{
    assign(m_items, std::move(items), Property::Items);
    assign(m_itemIndex, -1, Property::ItemIndex);
}

void ComboBox::setItemsFromText(std::string_view dataList)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < dataList.size()) {
        std::size_t end = dataList.find('\n', start);
        if (end == std::string_view::npos)
            end = dataList.size();
        std::string_view line = dataList.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        items.emplace_back(line);
        start = end + 1;
    }
    setItems(std::move(items));
}

void ComboBox::setItem(int index, std::string_view text)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    auto& item = m_items[static_cast<std::size_t>(index)];
    if (item != text) {
        item = text;
        notify(Property::Items);
    }
    assign(m_itemIndex, -1, Property::ItemIndex);
}

void ComboBox::reset(std::vector<std::string> items, int index)
{
    assign(m_items, std::move(items), Property::Items);
    if (index < -1 || index >= static_cast<int>(m_items.size()))
        index = -1;
    assign(m_itemIndex, index, Property::ItemIndex);
    assign(m_text, index >= 0 ? m_items[static_cast<std::size_t>(index)] : std::string(), Property::Text);
    setSelection(utf8::length(m_text), 0);
}

void ComboBox::userPick(int index)
{
    if (!isUsable() || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    assign(m_itemIndex, index, Property::ItemIndex);
    assign(m_text, m_items[static_cast<std::size_t>(index)], Property::Text);
    // As on the desktop, a picked item stands highlighted, so typing replaces it.
    setSelection(0, utf8::length(m_text));
    raise(OnChange);
}

void ComboBox::userType(char32_t character)
{
    if (!isUsable())
        return;
    std::u32string text = utf8::decode(m_text);
    const std::size_t start = std::min(m_selectionStart, text.size());
    const std::size_t length = std::min(m_selectionLength, text.size() - start);
    std::u32string candidate = text.substr(0, length > 0 ? start : text.size());
    candidate.push_back(character);

    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const std::u32string item = utf8::decode(m_items[i]);
        if (!utf8::startsWithIgnoringCase(item, candidate))
            continue;
        const std::size_t typed = candidate.size();
        assign(m_text, utf8::encode(candidate + item.substr(typed)), Property::Text);
        setSelection(typed, item.size() - typed);
        if (assign(m_itemIndex, static_cast<int>(i), Property::ItemIndex))
            raise(OnChange);
        return;
    }
    text.replace(start, length, 1, character);
    userEdited(std::move(text), start + 1);
}

void ComboBox::userEdited(std::u32string text, std::size_t caret)
{
    assign(m_text, utf8::encode(text), Property::Text);
    setSelection(caret, 0);
    assign(m_itemIndex, -1, Property::ItemIndex);
    raise(OnChange);
}

void ComboBox::userBackspace()
{
    if (!isUsable())
        return;
    std::u32string text = utf8::decode(m_text);
    std::size_t start = std::min(m_selectionStart, text.size());
    std::size_t length = std::min(m_selectionLength, text.size() - start);
    if (length == 0 && start > 0) {
        --start;
        length = 1;
    }
    text.erase(start, length);
    userEdited(std::move(text), start);
}

void ComboBox::userDelete()
{
    if (!isUsable())
        return;
    std::u32string text = utf8::decode(m_text);
    const std::size_t start = std::min(m_selectionStart, text.size());
    std::size_t length = std::min(m_selectionLength, text.size() - start);
    if (length == 0 && start < text.size())
        length = 1;
    text.erase(start, length);
    userEdited(std::move(text), start);
}

void ComboBox::userPaste(std::string_view pasted)
{
    if (!isUsable())
        return;
    std::u32string text = utf8::decode(m_text);
    const std::size_t start = std::min(m_selectionStart, text.size());
    const std::size_t length = std::min(m_selectionLength, text.size() - start);
    const std::u32string decoded = utf8::decode(pasted);
    std::u32string addition;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const char32_t c = decoded[i];
        if (c == U'\r' && i + 1 < decoded.size() && decoded[i + 1] == U'\n')
            continue; // CR LF is one line break and becomes one space, as in the edits
        if (c == U'\r' || c == U'\n')
            addition.push_back(U' ');
        else if (c != U'\0')
            addition.push_back(c);
    }
    text.replace(start, length, addition);
    userEdited(std::move(text), start + addition.size());
}

void ComboBox::userSelect(std::size_t start, std::size_t length)
{
    if (!isUsable())
        return;
    const std::size_t size = utf8::length(m_text);
    start = std::min(start, size);
    setSelection(start, std::min(length, size - start));
}

} // namespace form
