/*
 * Code writes (setItemIndex, setItems, setItem, loadDesigned) update the index, text and
 * highlight, announce them as one set, and never raise OnChange. Each user action first checks
 * isUsable and then works out the new text on decoded characters. It either completes that text
 * against an item or hands it to userEdited, which clears the index and raises OnChange. The
 * stored highlight is counted in characters, and it is clamped to the decoded text length before
 * each edit uses it.
 */
#include "form/combobox.h"

#include "form/singlelinetext.h"
#include "form/utf8.h"
#include "form/windowdescription.h"

#include <algorithm>

namespace form {

// Returns Selection only when start or length differs, so callers can OR the result straight into
// their change set.
Properties ComboBox::setSelection(std::size_t start, std::size_t length)
{
    if (start == m_selectionStart && length == m_selectionLength)
        return {};
    m_selectionStart = start;
    m_selectionLength = length;
    return Property::Selection;
}

void ComboBox::setItemIndex(int index)
{
    // An out-of-range index becomes -1; with 3 items, both 3 and -2 become -1, and -1 then clears
    // the text.
    if (index < -1 || index >= static_cast<int>(m_items.size()))
        index = -1;
    // The comparison comes after normalising, so writing 5 to a box with 3 items that already
    // reports -1 changes nothing.
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    Properties changed = Property::ItemIndex;
    changed |=
        assign(m_text, index >= 0 ? m_items[static_cast<std::size_t>(index)] : std::string(), Property::Text);
    // The caret moves to the end of the new text with nothing highlighted, counted in characters
    // rather than bytes.
    changed |= setSelection(utf8::length(m_text), 0);
    announce(changed);
}

void ComboBox::setItems(std::vector<std::string> items)
{
    Properties changed = assign(m_items, std::move(items), Property::Items);
    // The old index means nothing for a new list, so it resets to -1; the edit text is left as it
    // is.
    changed |= assign(m_itemIndex, -1, Property::ItemIndex);
    announce(changed);
}

void ComboBox::setItemsFromText(std::string_view dataList)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    // Splits on '\n' and strips one trailing '\r' from each line. Empty lines inside the text
    // become empty items, but a final newline adds no extra item, because the loop stops at the
    // end ("a\n" gives one item).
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
    Properties changed = assign(m_items[static_cast<std::size_t>(index)], text, Property::Items);
    // The index resets even when a different item was replaced, or when the new text equals the
    // old one.
    changed |= assign(m_itemIndex, -1, Property::ItemIndex);
    announce(changed);
}

void ComboBox::userPick(int index)
{
    if (!isUsable() || index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    Properties changed = assign(m_itemIndex, index, Property::ItemIndex);
    changed |= assign(m_text, m_items[static_cast<std::size_t>(index)], Property::Text);
    // As on the desktop, a picked item stands highlighted, so typing replaces it.
    changed |= setSelection(0, utf8::length(m_text));
    announce(changed);
    // OnChange is raised on every pick, even a re-pick of the current item that changed nothing.
    raise(OnChange);
}

void ComboBox::userType(char32_t character)
{
    if (!isUsable())
        return;
    std::u32string text = utf8::decode(m_text);
    const std::size_t start = std::min(m_selectionStart, text.size());
    const std::size_t length = std::min(m_selectionLength, text.size() - start);
    // With a highlight, the candidate is the text before it plus the typed character; without one,
    // it is the whole text plus the character. For example, "Rot" with "ot" highlighted (start 1,
    // length 2) and 'o' typed gives "Ro".
    std::u32string candidate = text.substr(0, length > 0 ? start : text.size());
    candidate.push_back(character);

    // The first item in list order that starts with the candidate, ignoring case, wins. The user's
    // letters are kept and the rest of the item is highlighted: typing "ro" against "Rot" gives
    // "rot" with "t" highlighted (2, 1).
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const std::u32string item = utf8::decode(m_items[i]);
        if (!utf8::startsWithIgnoringCase(item, candidate))
            continue;
        const std::size_t typed = candidate.size();
        Properties changed = assign(m_text, utf8::encode(candidate + item.substr(typed)), Property::Text);
        changed |= setSelection(typed, item.size() - typed);
        const Properties index = assign(m_itemIndex, static_cast<int>(i), Property::ItemIndex);
        announce(changed | index);
        // OnChange fires only when the completion moves the index, so further letters within the
        // same item change the text and highlight silently.
        if (index)
            raise(OnChange);
        return;
    }
    // When no item matches, the character replaces the highlight, or is inserted at the caret, and
    // the result counts as free text.
    text.replace(start, length, 1, character);
    userEdited(std::move(text), start + 1);
}

void ComboBox::userEdited(std::u32string text, std::size_t caret)
{
    // Always raises OnChange, even when the resulting text equals the old one.
    Properties changed = assign(m_text, utf8::encode(text), Property::Text);
    changed |= setSelection(caret, 0);
    changed |= assign(m_itemIndex, -1, Property::ItemIndex);
    announce(changed);
    raise(OnChange);
}

void ComboBox::userBackspace()
{
    if (!isUsable())
        return;
    std::u32string text = utf8::decode(m_text);
    std::size_t start = std::min(m_selectionStart, text.size());
    std::size_t length = std::min(m_selectionLength, text.size() - start);
    // With nothing highlighted, Backspace removes the character before the caret: "abc" with the
    // caret at 2 becomes "ac" with the caret at 1. At position 0 it erases nothing but still
    // reports an edit.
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
    // With nothing highlighted, Delete removes the character after the caret.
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
    // The pasted text passes through the one-line rule with commas kept.
    const std::u32string addition = singleLine(utf8::decode(pasted), Commas::Keep);
    text.replace(start, length, addition);
    userEdited(std::move(text), start + addition.size());
}

void ComboBox::userSelect(std::size_t start, std::size_t length)
{
    if (!isUsable())
        return;
    const std::size_t size = utf8::length(m_text);
    start = std::min(start, size);
    // Start is clamped to the text length and length to what remains: with 4 characters, (6, 2)
    // becomes (4, 0).
    announce(setSelection(start, std::min(length, size - start)));
}

Properties ComboBox::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    changed |= assign(m_items, std::vector<std::string>(description.items.begin(), description.items.end()),
                      Property::Items);
    int index = description.itemIndex;
    if (index < -1 || index >= static_cast<int>(m_items.size()))
        index = -1;
    changed |= assign(m_itemIndex, index, Property::ItemIndex);
    // Unlike the code writes, also a text the user typed goes.
    changed |=
        assign(m_text, index >= 0 ? m_items[static_cast<std::size_t>(index)] : std::string(), Property::Text);
    // Loading always places the caret at the end of the loaded text with nothing highlighted.
    changed |= setSelection(utf8::length(m_text), 0);
    return changed;
}

} // namespace form
