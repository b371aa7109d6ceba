#pragma once

// The listeners of one window: every change goes to each of them, in the order they were added.
// While the changes are held (during a pass of the timer), each control's changes are gathered
// and go out together when they are let go, the controls in the order they first changed, so a
// listener hears of a control once, in the state the whole step left it in.

#include "form/changelistener.h"

#include <utility>
#include <vector>

namespace form {

class Listeners final : public ChangeListener {
public:
    void add(ChangeListener& listener);
    void remove(ChangeListener& listener);
    void clear() { m_listeners.clear(); }

    void hold() { m_holding = true; }
    void letGo();

    void controlChanged(const Control& control, Properties changed) override;
    void windowChanged(WindowValue value) override;

private:
    std::vector<ChangeListener*> m_listeners;
    bool m_holding = false;
    std::vector<std::pair<const Control*, Properties>> m_held;
};

} // namespace form
