#pragma once

// Drives Timer1 from a QTimer on the GUI thread. A QTimer fires in any event loop of the thread,
// so the periodic pass also runs while a message box waits in its own loop.

#include "form/platform.h"

#include <QTimer>

namespace app {

class QtTickerService : public form::TickerService {
public:
    QtTickerService();
    void start(int intervalMs, std::function<void()> tick) override;

    const QTimer& timer() const { return m_timer; }

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

} // namespace app
