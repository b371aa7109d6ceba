/*
 * Measures how many UIDs one size query or one fetch can take, so each command stays within its
 * limits.
 */
#include "reader/imap/batches.h"

#include <algorithm>
#include <string>

namespace reader {

std::size_t sizesLength(std::span<const std::uint32_t> uids, std::size_t longestSet, std::size_t most)
{
    // A `most` of 0 is treated as 1, so the result is never 0 for a non-empty span.
    uids = uids.first(std::min(uids.size(), std::max<std::size_t>(most, 1)));
    const auto digits = [](std::uint32_t uid) { return std::to_string(uid).size(); };
    std::size_t length = 0; // of the set for the UIDs before `i`, as uidSet writes it
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < uids.size(); ++i) {
        std::size_t next;
        // Extending a run: if the run already reads "start:prev", prev's digits are swapped for
        // uids[i]'s; otherwise ":" and uids[i] are added. Trace 5,6,7,9: "5"=1, "5:6"=3, "5:7"=3,
        // "5:7,9"=5.
        if (i > 0 && uids[i] == uids[i - 1] + 1)
            next = length - (i - 1 > runStart ? digits(uids[i - 1]) : std::size_t{0}) +
                   (i - 1 > runStart ? 0 : 1) + digits(uids[i]);
        else
            next = length + (i > 0 ? 1 : 0) + digits(uids[i]);
        // The first UID is always taken, even when it alone is longer than `longestSet`.
        if (i > 0 && next > longestSet)
            return i;
        if (i == 0 || uids[i] != uids[i - 1] + 1)
            runStart = i;
        length = next;
    }
    return uids.size();
}

std::size_t batchLength(std::span<const std::uint32_t> uids,
                        const std::map<std::uint32_t, std::uint64_t>& sizes, const BatchBounds& bounds)
{
    std::uint64_t total = 0;
    std::size_t length = 0;
    for (const std::uint32_t uid : uids) {
        const auto size = sizes.find(uid);
        if (size == sizes.end() || size->second > bounds.largest || length == bounds.messages)
            break;
        // The byte budget is checked only from the second message on, so one message up to
        // `bounds.largest` always fits.
        if (length > 0 && total + size->second > bounds.bytes)
            break;
        total += size->second;
        ++length;
    }
    return length;
}

} // namespace reader
