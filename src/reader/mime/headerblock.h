#pragma once

// Tells a saved mail from pasted text: a mail starts with a block of header fields ("Name:
// value", continued on lines that start with a space) that names at least one field every mail
// program writes, ended by an empty line. Pasted text is read as it stands, so a first line such
// as "Hallo:" does not make it a mail.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

struct HeaderField {
    std::string name;  // as written
    std::string value; // unfolded, without the space after the colon and the line end
};

struct HeaderBlock {
    std::vector<HeaderField> fields; // the first of each field mail programs write, in order
    std::size_t bodyStart = 0;       // the first byte after the empty line, or the end
};

std::optional<HeaderBlock> readHeaderBlock(std::string_view bytes);

// The value of the first field called `name` (letter case ignored), if there is one.
std::optional<std::string_view> fieldValue(const HeaderBlock& block, std::string_view name);

} // namespace reader
