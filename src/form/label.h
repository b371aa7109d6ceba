#pragma once

// A text label; an info link is a label with a click handler.

#include "control.h"

namespace form {

class Label : public Control {
public:
    using Control::Control;

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { assign(m_caption, caption, Property::Caption); }

    // Ignored while the label is not usable, so links inside a disabled group stay dead.
    void userClick()
    {
        if (isUsable())
            raise(OnClick);
    }

    Event OnClick;

private:
    std::string m_caption;
};

} // namespace form
