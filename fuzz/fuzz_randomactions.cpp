// libFuzzer entry point of the order window: the input bytes are the decisions of the random-action
// driver, played as one session on the one window every input shares, and checked by the rules of
// the seeded test. A broken rule prints its report and aborts, which libFuzzer records as a crash;
// a passing input prints nothing.

#include "fuzzsessions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static randomactions::FuzzSessions sessions;
    const std::string& failure = sessions.play(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
