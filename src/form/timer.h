#pragma once

// The window's periodic timer as a component: its interval and the handler each tick raises.
// Who produces the ticks is the platform's business (see Ticker).

#include "control.h"

namespace form {

class Timer : public Control {
public:
    using Control::Control;

    int interval() const { return m_interval; }
    void setInterval(int milliseconds) { m_interval = milliseconds; }

    void tick()
    {
        if (enabled())
            raise(OnTimer);
    }

    Event OnTimer;

private:
    int m_interval = 1000;
};

} // namespace form
