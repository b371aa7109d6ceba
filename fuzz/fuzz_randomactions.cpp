// libFuzzer entry point. The input bytes are the decisions of the random-action driver, so every
// input is one session on a fresh order window, checked by the rules of the seeded test. A broken
// rule prints its report and aborts, which libFuzzer records as a crash.

#include "randomactions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// One input is one short session; the long sessions are the seeded test's.
constexpr std::uint64_t kMaxActions = 5000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    randomactions::ByteChoices choices(data, size);
    randomactions::Driver driver(choices);
    driver.run(kMaxActions);
    if (driver.failed()) {
        std::fprintf(stderr, "%s\n", driver.failure().c_str());
        std::abort();
    }
    return 0;
}
