/*
 * Each QTimer timeout runs the stored tick; start replaces the tick and restarts the timer at the
 * new interval.
 */
#include "app/qttickerservice.h"

namespace app {

QtTickerService::QtTickerService()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_tick)
            m_tick();
    });
}

void QtTickerService::start(int intervalMs, std::function<void()> tick)
{
    m_tick = std::move(tick);
    m_timer.setInterval(intervalMs);
    m_timer.start();
}

} // namespace app
