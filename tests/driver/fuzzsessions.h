#pragma once

// The window fuzzer's sessions. One driver and its window serve every input: before each, the
// window goes back to its designed state, which costs far less than building a new one; then the
// input's bytes play one short session with the rules of each step checked as it is taken and the
// rules that read the whole window checked once at its end.

#include "randomactions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace randomactions {

class FuzzSessions {
public:
    // One input is one short session; the long sessions are the seeded tests'.
    static constexpr std::uint64_t kMaxActions = 5000;

    FuzzSessions();

    // The first rule the session of these bytes broke, with its report; empty when none broke.
    const std::string& play(const std::uint8_t* data, std::size_t size);

    Driver& driver() { return m_driver; }
    // Runs once the window is back in its designed state, before the input's first action; a test
    // breaks the window here.
    std::function<void(Driver&)> afterRestart;

private:
    ByteChoices m_choices{nullptr, 0};
    Driver m_driver{m_choices, WholeWindowChecks::AtTheEnd};
};

} // namespace randomactions
