#pragma once

// How the reader turns the bytes of a saved or pasted e-mail into the UTF-8 text the core works
// with. Mails saved on Windows may come as UTF-16 with a byte-order mark, or in the Windows code
// page 1252 that the desktop uses for umlauts; both must read as the same order.

#include <string>
#include <string_view>

namespace reader {

// UTF-16 (with a byte-order mark) becomes UTF-8; a UTF-8 byte-order mark is dropped; any other
// input is left as it is, uncopied.
void convertToUtf8(std::string& bytes);

bool isValidUtf8(std::string_view text);

// Every byte of `text` read as one character of Windows-1252.
std::string windows1252ToUtf8(std::string_view text);

// `text` itself when it is valid UTF-8, otherwise read as Windows-1252.
std::string asUtf8(std::string_view text);

} // namespace reader
