#include "reader/imap/batches.h"

namespace reader {

std::size_t batchLength(std::span<const std::uint32_t> uids,
                        const std::map<std::uint32_t, std::uint64_t>& sizes, const BatchBounds& bounds)
{
    std::uint64_t total = 0;
    std::size_t length = 0;
    for (const std::uint32_t uid : uids) {
        const auto size = sizes.find(uid);
        if (size == sizes.end() || size->second > bounds.largest || length == bounds.messages)
            break;
        if (length > 0 && total + size->second > bounds.bytes)
            break;
        total += size->second;
        ++length;
    }
    return length;
}

} // namespace reader
