#pragma once

// Order codes as text, for tests that write a code and compare a window with one.

#include "form/tform1.h"
#include "order/ordercode.h"

#include <string>
#include <string_view>
#include <vector>

namespace ordertext {

// The header and the line break that ends it, as every code starts.
inline std::string headerLine()
{
    return std::string(order::kHeader) + "\r\n";
}

// The 30 values of the untouched window: every choice as designed, no address.
inline constexpr std::string_view kUntouchedValues =
    "-1,-1,-1,-1,-1,0,1,0,0,0,1,0,-1,-1,0,-1,0,0,0,0,0,0,0,0,0,,,,,";

// What "Bestellcode Kopieren" copies from the untouched window.
inline std::string untouchedCode()
{
    return headerLine() + std::string(kUntouchedValues);
}

// The clipboard text of a code: the header, CR LF, the values joined by commas.
inline std::string codeOf(const std::vector<std::string>& values)
{
    std::string code = headerLine();
    for (std::size_t i = 0; i < values.size(); ++i)
        code += (i > 0 ? "," : "") + values[i];
    return code;
}

// The 30 values the window holds now.
inline std::vector<std::string> valuesOf(const TForm1& form)
{
    std::vector<std::string> values;
    for (std::size_t p = 0; p < order::kPositions.size(); ++p)
        values.push_back(order::valueAt(form, p));
    return values;
}

} // namespace ordertext
