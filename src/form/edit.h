#pragma once

// A single-line text edit. Whatever the user types or pastes goes through the one-line rule
// (singlelinetext.h), dropping commas where the edit rejects them, and the text never grows past
// the maximum length, counted in characters.

#include "form/control.h"

#include <cstddef>

namespace form {

class Edit : public Control {
public:
    static constexpr Kind kKind = Kind::Edit;
    explicit Edit(std::string_view name) : Control(name, kKind) {}

    const std::string& text() const { return m_text; }
    // Code write; the input rules apply as well, so the edit never holds what a user could not type.
    void setText(std::string_view text);

    // Both as the window description designs them; 0 means no limit.
    std::size_t maxLength() const { return m_maxLength; }
    bool rejectsCommas() const { return m_rejectsCommas; }

    // User input is ignored while the edit is not usable; the text stays as it was.
    // Replaces `removed` characters at `start` by as much of `inserted` as the rules let in.
    // Returns the caret position after the inserted text, in characters.
    std::size_t userReplace(std::size_t start, std::size_t removed, std::string_view inserted);
    // The widget's whole text after a user edit; the model works out what was inserted and
    // applies the rules to that part only. Returns the caret position, in characters.
    std::size_t userEdit(std::string_view newText);

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    std::u32string admitted(std::u32string_view inserted) const;

    std::string m_text;
    std::size_t m_maxLength = 0;
    bool m_rejectsCommas = false;
};

} // namespace form
