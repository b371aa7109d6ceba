#pragma once

// The checked orders as JSON for other tools: the same content as the text report, with the
// message they came in, the values as found, each option by position and control name, and every
// problem with the positions it concerns. Pretty as one document, or compact with one order a
// line (JSON Lines). Written by hand, so the reader needs no library beyond the core.

#include "reader/codes/checkedorder.h"
#include "reader/text/write.h"

#include <string>
#include <string_view>

namespace reader {

// The document in pieces, so that it is written one code at a time: the start, each code
// (",\n" before all but the first), the end.
inline constexpr std::string_view kJsonReportStart = "{\n  \"codes\": [";
// One code, handed to `write` in pieces.
void writeJsonCode(const CheckedOrder& order, bool pretty, const Write& write);
std::string_view jsonReportEnd(bool anyCode);

// `text` as a JSON string literal: quotes, backslashes and control characters escaped, any other
// character kept as UTF-8; invalid UTF-8 becomes U+FFFD, so the document is always valid.
void appendJsonString(std::string& out, std::string_view text);

} // namespace reader
