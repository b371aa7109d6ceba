#pragma once

// One page of a page control, with a caption and a tab that can be hidden.

#include "form/control.h"

namespace form {

class TabSheet : public Control {
public:
    static constexpr Kind kKind = Kind::TabSheet;
    explicit TabSheet(std::string_view name) : Control(name, kKind) {}

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { announce(assign(m_caption, caption, Property::Caption)); }

    bool tabVisible() const { return m_tabVisible; }
    // Hiding the active page's tab moves the page control to another page.
    void setTabVisible(bool visible);

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    std::string m_caption;
    bool m_tabVisible = true;
};

} // namespace form
