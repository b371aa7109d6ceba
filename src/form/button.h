#pragma once

// A push button.

#include "control.h"

namespace form {

class Button : public Control {
public:
    using Control::Control;

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { assign(m_caption, caption, Property::Caption); }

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
