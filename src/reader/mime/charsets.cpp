/*
 * Sorts a charset label into UTF-8, Windows-1252 or anything else by comparing it, trimmed and in
 * any letter case, with two fixed name lists.
 */
#include "reader/mime/charsets.h"

#include "reader/text/ascii.h"

#include <algorithm>
#include <array>

namespace reader {

namespace {

constexpr std::array<std::string_view, 6> kUtf8 = {"",         "utf-8", "utf8",
                                                   "us-ascii", "ascii", "ansi_x3.4-1968"};
constexpr std::array<std::string_view, 7> kWindows1252 = {"iso-8859-1",   "iso8859-1", "latin1",  "l1",
                                                          "windows-1252", "cp1252",    "x-cp1252"};

// True when any listed name equals `label` ignoring case: "UTF-8" matches "utf-8".
template <std::size_t N> bool names(const std::array<std::string_view, N>& names, std::string_view label)
{
    return std::any_of(names.begin(), names.end(),
                       [label](std::string_view name) { return equalsIgnoringCase(name, label); });
}

} // namespace

Charset charsetOf(std::string_view label)
{
    // Trimmed first, so " utf-8 " still matches.
    label = trimmed(label);
    if (names(kUtf8, label))
        return Charset::Utf8;
    if (names(kWindows1252, label))
        return Charset::Windows1252;
    return Charset::Other;
}

} // namespace reader
