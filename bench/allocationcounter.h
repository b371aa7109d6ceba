#pragma once

// Counts heap allocations in this process. Linked into a benchmark program it replaces the global
// allocation functions and, with glibc, malloc and its relatives as well, so that allocations
// inside Qt and the other libraries count too.

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

} // namespace bench
