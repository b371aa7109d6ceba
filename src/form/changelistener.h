#pragma once

// The observer through which the window binding learns that a control's state really changed.
// The model calls it only after a value changed, never for a write of the value already held.

namespace form {

class Control;

enum class Property {
    Checked,
    Enabled,
    Visible,
    Caption,
    Text,
    Selection,
    ItemIndex,
    Items,
    TabVisible,
    ActivePage,
};

class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    virtual void propertyChanged(const Control& control, Property property) = 0;
};

} // namespace form
