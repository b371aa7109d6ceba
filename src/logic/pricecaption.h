#pragma once

// An amount as the window shows the price in Label19: whole euros and " €". It is made on the
// stack, since the periodic pass writes it ten times a second and must not allocate.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace logic {

class PriceCaption {
public:
    explicit PriceCaption(int euros)
    {
        char* end = std::to_chars(m_text, m_text + kDigits, euros).ptr;
        end = std::copy(kEuro.begin(), kEuro.end(), end);
        m_size = static_cast<std::size_t>(end - m_text);
    }

    std::string_view text() const { return {m_text, m_size}; }

private:
    static constexpr std::string_view kEuro = " €";
    static constexpr std::size_t kDigits = 16; // room for any int, its sign included

    char m_text[kDigits + kEuro.size()];
    std::size_t m_size;
};

} // namespace logic
