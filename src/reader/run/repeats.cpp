/*
 * Remembers each order by its sender's address and value line, and gives back the number under
 * which the same key was first seen.
 */
#include "reader/run/repeats.h"

#include <functional>

namespace reader {

namespace {

std::string keyOf(const CheckedOrder& order)
{
    constexpr std::size_t kKept = 512;
    std::string key = order.message ? order.message->headers.address : std::string();
    key += '\n';
    // A long value line is cut to 512 bytes and followed by its length and hash, which keeps keys
    // bounded; e.g. a 2000-byte line keeps its first 512 bytes, "2000" and its hash.
    if (order.valueLine.size() <= kKept)
        return key + order.valueLine;
    return key + order.valueLine.substr(0, kKept) + "\n" + std::to_string(order.valueLine.size()) + "\n" +
           std::to_string(std::hash<std::string>()(order.valueLine));
}

} // namespace

std::optional<std::size_t> RepeatedOrders::earlier(const CheckedOrder& order, std::size_t number)
{
    // emplace keeps the first number for a key, and every later call gets that number back.
    const auto [seen, added] = m_seen.emplace(keyOf(order), number);
    if (added)
        return std::nullopt;
    return seen->second;
}

} // namespace reader
