#pragma once

// How the messages of a folder are grouped into fetch commands, one round trip each: messages whose
// sizes the server named, in the order they are read, as many as fit into a budget of bytes.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>

namespace reader {

struct BatchBounds {
    std::uint64_t bytes = 8'000'000; // what one batch may hold together
    std::uint64_t largest = 0;       // a message above it is not fetched at all
    std::size_t messages = SIZE_MAX; // how many messages one batch takes at most
};

// How many of the ascending `uids` from the first on are asked for their sizes with one command:
// at most `most`, and as many as a UID set of at most `longestSet` characters names, one at least.
// A folder's UIDs mostly run on without gaps, so that a few characters name thousands.
std::size_t sizesLength(std::span<const std::uint32_t> uids, std::size_t longestSet, std::size_t most);

// How many of `uids` from the first on go into one fetch: the leading messages with a known size of
// at most `bounds.largest`, together within `bounds.bytes` but never fewer than one. 0 when the
// first is gone (no size) or too large, so that it is dealt with on its own.
std::size_t batchLength(std::span<const std::uint32_t> uids,
                        const std::map<std::uint32_t, std::uint64_t>& sizes, const BatchBounds& bounds);

} // namespace reader
