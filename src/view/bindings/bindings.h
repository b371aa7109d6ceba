#pragma once

// The bindings of one window: each change of the model goes to the binding of its control, and
// only there.

#include "form/changelistener.h"
#include "view/bindings/control.h"

#include <QHash>

#include <memory>
#include <vector>

namespace view {

class Bindings : public form::ChangeListener {
public:
    void add(const form::Control& control, std::unique_ptr<ControlBinding> binding);
    ControlBinding* of(const form::Control& control) const { return m_byControl.value(&control); }

    void controlChanged(const form::Control& control, form::Properties changed) override;
    // Writes the model's whole state into every widget.
    void mirrorAll();

private:
    std::vector<std::unique_ptr<ControlBinding>> m_bindings;
    QHash<const form::Control*, ControlBinding*> m_byControl;
};

} // namespace view
