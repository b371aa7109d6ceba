#include "fuzzsessions.h"

namespace randomactions {

FuzzSessions::FuzzSessions() = default;

const std::string& FuzzSessions::play(const std::uint8_t* data, std::size_t size)
{
    // Undescribed steps cost nothing; a session that breaks a rule is played again, step for step
    // the same on the restarted window, to write its report.
    for (const bool describing : {false, true}) {
        m_driver.setDescribing(describing);
        m_choices.reset(data, size);
        m_driver.restart(m_choices);
        if (afterRestart)
            afterRestart(m_driver);
        m_driver.run(kMaxActions);
        m_driver.finish();
        if (!m_driver.failed())
            break;
    }
    return m_driver.failure();
}

} // namespace randomactions
