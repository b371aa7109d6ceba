#pragma once

// The charsets both decoders read without a converter, under every name mail programs give them:
// UTF-8 and ASCII pass as UTF-8; ISO-8859-1 reads as Windows-1252, as browsers read it, since
// mail programs label Windows-1252 text so (the two differ only in 0x80 to 0x9F).

#include <string_view>

namespace reader {

enum class Charset {
    Utf8,        // also none named
    Windows1252, // also ISO-8859-1
    Other,       // for a converter, or unknown
};

// `label` as a mail's charset parameter names it, in any letter case.
Charset charsetOf(std::string_view label);

} // namespace reader
