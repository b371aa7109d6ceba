#pragma once

// Counts heap allocations made through operator new in this process; linked into a benchmark
// program it replaces the global allocation functions.

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

} // namespace bench
