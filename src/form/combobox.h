#pragma once

// An editable drop-down combo box: an item list, the selected index (-1 for none), the edit text
// and its highlighted part. Code writes never raise OnChange; user actions raise it as the
// completion rules below say. A change is announced once index, text and highlight agree. It
// does not draw or own a list pop-up; the binding does.

#include "form/control.h"

#include <cstddef>
#include <vector>

namespace form {

class ComboBox : public Control {
public:
    static constexpr Kind kKind = Kind::ComboBox;
    explicit ComboBox(std::string_view name) : Control(name, kKind) {}

    const std::vector<std::string>& items() const { return m_items; }
    int itemIndex() const { return m_itemIndex; }
    const std::string& text() const { return m_text; }
    // The highlighted part of the edit text, in characters; the caret stands at its end.
    std::size_t selectionStart() const { return m_selectionStart; }
    std::size_t selectionLength() const { return m_selectionLength; }

    // Code writes. Writing the index the box already reports changes nothing; a valid index sets
    // the edit text to its item; -1 (or an index the list does not have) clears index and text.
    void setItemIndex(int index);
    // Replaces the whole list by the lines of a data list. Nothing stays selected, the text stays.
    void setItemsFromText(std::string_view dataList);
    void setItems(std::vector<std::string> items);
    // Replaces one item; nothing stays selected, the text stays.
    void setItem(int index, std::string_view text);

    // User actions, ignored while the box is not usable.
    void userPick(int index);
    // A typed character other than Backspace, Tab and Esc: the completion rule.
    void userType(char32_t character);
    void userBackspace();
    void userDelete();
    // Text pasted over the highlighted part; no completion.
    void userPaste(std::string_view text);
    void userSelect(std::size_t start, std::size_t length);

    Event* event() override { return &OnChange; }

    Event OnChange;

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    Properties setSelection(std::size_t start, std::size_t length);
    // Index -1, the new text with the caret at `caret`, and one OnChange.
    void userEdited(std::u32string text, std::size_t caret);

    std::vector<std::string> m_items;
    int m_itemIndex = -1;
    std::string m_text;
    std::size_t m_selectionStart = 0;
    std::size_t m_selectionLength = 0;
};

} // namespace form
