#pragma once

// A radio button; the buttons with the same parent form one group. Checking a button unchecks
// its siblings silently and raises its own OnClick; unchecking from code raises nothing and may
// leave the group with no checked button.
//
// Tab reaches a group at its checked button only. A group with none checked is reached at every
// button, or the keyboard could never choose one.

#include "control.h"

namespace form {

class RadioButton : public Control {
public:
    using Control::Control;

    bool checked() const { return m_checked; }
    // true: the same as a user click on an unchecked button; false: unchecks quietly.
    void setChecked(bool checked);
    // A click on the button that is already checked raises nothing.
    void userClick();

    bool isTabStop() const;

    Event OnClick;

private:
    void uncheckSiblings();

    bool m_checked = false;
};

} // namespace form
