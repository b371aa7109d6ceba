#pragma once

// The text a person reads in an HTML mail, as lines: a line break at <br>, one at the edges of
// <div> and the other blocks, an empty line around <p>; runs of spaces and line breaks in the
// source read as one space, as a browser shows them, except inside <pre>; entities decoded;
// scripts, styles and the head left out. Uses libxml2's HTML parser, which copes with the broken
// HTML mail programs write.

#include <string>
#include <string_view>

namespace reader {

// `html` in UTF-8; the result is UTF-8.
std::string htmlToText(std::string_view html);

// Readies libxml2 once before threads read HTML at the same time; htmlToText does it otherwise.
void prepareHtmlReading();

} // namespace reader
