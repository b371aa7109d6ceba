#pragma once

// Common ground of every control of the order window: its name, its place in the parent tree,
// its own Enabled and Visible flags, and the one rule that decides what counts as a change.
// It knows nothing of drawing; a binding observes it through a ChangeListener.

#include "changelistener.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace form {

// A handler bound to a control event; it receives the control that raised it.
using Event = std::function<void(Control* sender)>;

class Control {
public:
    explicit Control(std::string_view name) : m_name(name) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return m_name; }

    Control* parent() const { return m_parent; }
    const std::vector<Control*>& children() const { return m_children; }
    void setParent(Control* parent);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { assign(m_enabled, enabled, Property::Enabled); }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { assign(m_visible, visible, Property::Visible); }

    // Whether the user can operate the control: it and every container around it are enabled.
    bool isUsable() const;

    void setListener(ChangeListener* listener) { m_listener = listener; }

protected:
    // Assigns only a different value, then notifies; returns whether the value changed.
    template <class Field, class Value> bool assign(Field& field, Value&& value, Property property)
    {
        if (field == value)
            return false;
        field = std::forward<Value>(value);
        notify(property);
        return true;
    }

    void notify(Property property) const
    {
        if (m_listener)
            m_listener->propertyChanged(*this, property);
    }

    void raise(const Event& event) { if (event) event(this); }

private:
    std::string m_name;
    Control* m_parent = nullptr;
    std::vector<Control*> m_children;
    bool m_enabled = true;
    bool m_visible = true;
    ChangeListener* m_listener = nullptr;
};

} // namespace form
