#pragma once

// The window's periodic timer as a component: its interval and the handler each tick raises.
// Who produces the ticks is the platform's business (see Ticker).

#include "form/control.h"

namespace form {

class Timer : public Control {
public:
    static constexpr Kind kKind = Kind::Timer;
    explicit Timer(std::string_view name) : Control(name, kKind) {}

    int interval() const { return m_interval; }

    void tick()
    {
        if (enabled())
            raise(OnTimer);
    }

    Event* event() override { return &OnTimer; }

    Event OnTimer;

protected:
    Properties loadDesigned(const ControlDescription& description) override;

private:
    int m_interval = 1000;
};

} // namespace form
