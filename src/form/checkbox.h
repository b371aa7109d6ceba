#pragma once

// A two-state check box. A user click and a code write of Checked both raise OnClick, but only
// when the tick really changes; Enabled never touches the tick.

#include "form/control.h"

namespace form {

class CheckBox : public Control {
public:
    static constexpr Kind kKind = Kind::CheckBox;
    explicit CheckBox(std::string_view name) : Control(name, kKind) {}

    bool checked() const { return m_checked; }
    // Code write: raises OnClick if and only if the value changes.
    void setChecked(bool checked);
    // User click: toggles the tick and raises OnClick; ignored while the box is not usable.
    void userClick();

    Event* event() override { return &OnClick; }

    Event OnClick;

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    bool m_checked = false;
};

} // namespace form
