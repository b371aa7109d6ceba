/*
 * A push button. Its caption is announced only when it really changes, and a user click raises
 * OnClick only while the button and every container around it are enabled.
 */
#pragma once

// A push button.

#include "form/control.h"

namespace form {

class Button : public Control {
public:
    static constexpr Kind kKind = Kind::Button;
    explicit Button(std::string_view name) : Control(name, kKind) {}

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { announce(assign(m_caption, caption, Property::Caption)); }

    void userClick()
    {
        if (isUsable())
            raise(OnClick);
    }

    Event* event() override { return &OnClick; }

    Event OnClick;

protected:
    // Takes the designed caption along with Enabled and Visible; the definition is in
    // captioned.cpp.
    Properties loadDesigned(const ControlDescription& description) override;

private:
    std::string m_caption;
};

} // namespace form
