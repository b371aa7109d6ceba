#pragma once

// A captioned container. Disabling it makes every control inside it, at any depth, unusable for
// the user; the inner controls keep their own state and code can still read and write them.

#include "form/control.h"

namespace form {

class GroupBox : public Control {
public:
    static constexpr Kind kKind = Kind::GroupBox;
    explicit GroupBox(std::string_view name) : Control(name, kKind) {}

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string_view caption) { announce(assign(m_caption, caption, Property::Caption)); }

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    std::string m_caption;
};

} // namespace form
