#pragma once

// The model's texts are UTF-8 and count positions in characters; Qt's are UTF-16 and its line
// edits count code units. These convert between the two.

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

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

inline std::string toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Buttons, group boxes and tabs would take "&" as a shortcut mark; the captions mean it literally.
inline QString literal(std::string_view caption)
{
    return fromUtf8(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace view::textposition
