#pragma once

// Text from outside the program (a customer's, a mail's, a server's) made fit for the shop's
// terminal and for message boxes: control characters are shown as <U+001B>, so such a text
// cannot steer the terminal, and invalid UTF-8 as U+FFFD. It does not shorten anything.

#include <string>
#include <string_view>

namespace reader {

std::string printable(std::string_view text);
void appendPrintable(std::string& out, std::string_view text);

} // namespace reader
