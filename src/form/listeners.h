#pragma once

// The listeners of one window: every change goes to each of them, in the order they were added.

#include "form/changelistener.h"

#include <vector>

namespace form {

class Listeners final : public ChangeListener {
public:
    void add(ChangeListener& listener);
    void remove(ChangeListener& listener);
    void clear() { m_listeners.clear(); }

    void controlChanged(const Control& control, Properties changed) override;
    void windowChanged(WindowValue value) override;

private:
    std::vector<ChangeListener*> m_listeners;
};

} // namespace form
