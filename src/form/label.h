#pragma once

// A text label; an info link is a label with a click handler.

#include "form/control.h"

namespace form {

class Label : public Control {
public:
    static constexpr Kind kKind = Kind::Label;
    explicit Label(std::string_view name) : Control(name, kKind) {}

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { announce(assign(m_caption, caption, Property::Caption)); }

    // Ignored while the label is not usable, so links inside a disabled group stay dead.
    void userClick()
    {
        if (isUsable())
            raise(OnClick);
    }

    Event* event() override { return &OnClick; }

    Event OnClick;

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    std::string m_caption;
};

} // namespace form
