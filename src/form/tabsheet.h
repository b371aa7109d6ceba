#pragma once

// One page of a page control, with a caption and a tab that can be hidden.

#include "control.h"

namespace form {

class TabSheet : public Control {
public:
    using Control::Control;

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { assign(m_caption, caption, Property::Caption); }

    bool tabVisible() const { return m_tabVisible; }
    // Hiding the active page's tab moves the page control to another page.
    void setTabVisible(bool visible);

private:
    std::string m_caption;
    bool m_tabVisible = true;
};

} // namespace form
