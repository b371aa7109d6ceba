#include "fuzzsessions.h"

namespace randomactions {

FuzzSessions::FuzzSessions() = default;

const std::string& FuzzSessions::play(const std::uint8_t* data, std::size_t size)
{
    m_choices.reset(data, size);
    m_driver.restart(m_choices);
    if (afterRestart)
        afterRestart(m_driver);
    m_driver.run(kMaxActions);
    m_driver.finish();
    return m_driver.failure();
}

} // namespace randomactions
