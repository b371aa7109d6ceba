#pragma once

// The model counts text positions in characters; Qt's line edits count UTF-16 code units.
// These convert between the two for one text.

#include <QString>

#include <cstddef>

namespace view::textposition {

inline qsizetype toUtf16(const QString& text, std::size_t characters)
{
    qsizetype unit = 0;
    for (std::size_t c = 0; c < characters && unit < text.size(); ++c)
        unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() ? 2 : 1;
    return unit;
}

inline std::size_t toCharacters(const QString& text, qsizetype units)
{
    std::size_t characters = 0;
    for (qsizetype unit = 0; unit < units && unit < text.size(); ++unit) {
        if (!text.at(unit).isLowSurrogate() || unit == 0 || !text.at(unit - 1).isHighSurrogate())
            ++characters;
    }
    return characters;
}

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace view::textposition
