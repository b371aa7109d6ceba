#pragma once

// Common ground of every control of the order window: its name and kind, its place in the parent
// tree, its own Enabled and Visible flags, and the one rule that decides what counts as a change.
// It knows nothing of drawing; a binding observes it through a ChangeListener.

#include "form/changelistener.h"
#include "form/kind.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace form {

struct ControlDescription;

// A handler bound to a control event; it receives the control that raised it.
using Event = std::function<void(Control* sender)>;

class Control {
public:
    Control(std::string_view name, Kind kind) : m_name(name), m_kind(kind) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return m_name; }
    Kind kind() const { return m_kind; }

    Control* parent() const { return m_parent; }
    const std::vector<Control*>& children() const { return m_children; }
    void setParent(Control* parent);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { announce(assign(m_enabled, enabled, Property::Enabled)); }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { announce(assign(m_visible, visible, Property::Visible)); }

    // Whether the user can operate the control: it and every container around it are enabled.
    bool isUsable() const;

    // Takes the designed state and raises no handler. What changed is announced as one whole
    // state: nothing listens while the window is made, the window does when an order is loaded.
    void load(const ControlDescription& description) { announce(loadDesigned(description)); }
    // The event the window description binds a handler to (OnClick, OnChange, OnTimer), or null
    // for a kind that raises none.
    virtual Event* event() { return nullptr; }

    void setListener(ChangeListener* listener) { m_listener = listener; }

protected:
    // The designed state taken, with every property it changed.
    virtual Properties loadDesigned(const ControlDescription& description);

    // Assigns only a different value; returns the property when it changed, else nothing.
    template <class Field, class Value>
    static Properties assign(Field& field, Value&& value, Property property)
    {
        if (field == value)
            return {};
        field = std::forward<Value>(value);
        return property;
    }

    // Tells the listener of a change once the control is whole again.
    void announce(Properties changed) const
    {
        if (changed && m_listener)
            m_listener->controlChanged(*this, changed);
    }

    void raise(const Event& event)
    {
        if (event)
            event(this);
    }

private:
    std::string m_name;
    Kind m_kind;
    Control* m_parent = nullptr;
    std::vector<Control*> m_children;
    bool m_enabled = true;
    bool m_visible = true;
    ChangeListener* m_listener = nullptr;
};

// `control` as the kind `T` it was made as, or null when it is of another kind. A control knows
// its kind, so this needs no run-time type information; the model's own containers use it to
// find the radio buttons and pages among their children.
template <class T> T* as(Control* control)
{
    return control && control->kind() == T::kKind ? static_cast<T*>(control) : nullptr;
}

template <class T> const T* as(const Control* control)
{
    return control && control->kind() == T::kKind ? static_cast<const T*>(control) : nullptr;
}

} // namespace form
