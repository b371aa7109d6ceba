#include "reader/mime/headerblock.h"

#include "reader/text/ascii.h"

#include <algorithm>
#include <array>

namespace reader {

namespace {

// Fields that mail programs and mail servers write; one of them marks the text as a mail.
constexpr std::array<std::string_view, 16> kMailFields = {
    "From",         "To",          "Cc",           "Subject",
    "Date",         "Message-ID",  "Received",     "Return-Path",
    "Reply-To",     "Sender",      "MIME-Version", "Content-Type",
    "Delivered-To", "In-Reply-To", "References",   "Content-Transfer-Encoding",
};

// A field name is printable ASCII without the colon.
bool isFieldName(std::string_view name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127 && c != ':'; });
}

} // namespace

std::optional<HeaderBlock> readHeaderBlock(std::string_view bytes)
{
    HeaderBlock block;
    bool known = false;
    bool continuing = false; // the field being continued is one that is kept
    bool inField = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        at = std::min(end + 1, bytes.size());
        if (line.empty()) {
            block.bodyStart = at;
            return known ? std::optional(block) : std::nullopt;
        }
        if (line.front() == ' ' || line.front() == '\t') {
            if (!inField)
                return std::nullopt;
            if (continuing) {
                std::string& value = block.fields.back().value;
                value += ' ';
                value += trimmed(line);
            }
            continue;
        }
        const std::size_t colon = line.find(':');
        const std::string_view name = line.substr(0, std::min(colon, line.size()));
        if (colon == std::string_view::npos || !isFieldName(name))
            return std::nullopt;
        inField = true;
        // Only the first of each field a mail program writes is kept, so a flood of header
        // lines costs no memory.
        const bool mailField =
            std::any_of(kMailFields.begin(), kMailFields.end(),
                        [name](std::string_view f) { return equalsIgnoringCase(f, name); });
        known = known || mailField;
        continuing = mailField && !fieldValue(block, name);
        if (continuing)
            block.fields.push_back({std::string(name), std::string(trimmed(line.substr(colon + 1)))});
    }
    block.bodyStart = bytes.size();
    return known ? std::optional(block) : std::nullopt;
}

std::optional<std::string_view> fieldValue(const HeaderBlock& block, std::string_view name)
{
    for (const HeaderField& field : block.fields) {
        if (equalsIgnoringCase(field.name, name))
            return field.value;
    }
    return std::nullopt;
}

} // namespace reader
