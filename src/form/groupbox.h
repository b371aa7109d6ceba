#pragma once

// A captioned container. Disabling it makes every control inside it, at any depth, unusable for
// the user; the inner controls keep their own state and code can still read and write them.

#include "control.h"

namespace form {

class GroupBox : public Control {
public:
    using Control::Control;

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { assign(m_caption, caption, Property::Caption); }

private:
    std::string m_caption;
};

} // namespace form
