#pragma once

// A radio button; the buttons with the same parent form one group. Checking a button unchecks
// its siblings silently and raises its own OnClick; unchecking from code raises nothing and may
// leave the group with no checked button.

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

    Event OnClick;

private:
    void uncheckSiblings();

    bool m_checked = false;
};

} // namespace form
