#pragma once

// A radio button; the buttons with the same parent form one group. Checking a button unchecks
// its siblings silently and raises its own OnClick; unchecking from code raises nothing and may
// leave the group with no checked button. A listener hears of the siblings going out before it
// hears of the button that came in, so it never sees two checked buttons in one group.
//
// Tab reaches a group at its checked button only. A group with none checked is reached at every
// button, or the keyboard could never choose one.

#include "form/control.h"

namespace form {

class RadioButton : public Control {
public:
    static constexpr Kind kKind = Kind::RadioButton;
    explicit RadioButton(std::string_view name) : Control(name, kKind) {}

    bool checked() const { return m_checked; }
    // true: the same as a user click on an unchecked button; false: unchecks quietly.
    void setChecked(bool checked);
    // A click on the button that is already checked raises nothing.
    void userClick();

    bool isTabStop() const;
    // The buttons of this button's group, itself included, in the order of their parent.
    std::vector<RadioButton*> group();

    Event* event() override { return &OnClick; }

    Event OnClick;

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    bool m_checked = false;
};

} // namespace form
