#pragma once

// Where bestellcode takes the IMAP password from, in the words of the shop's system, for the help
// and the messages: the netrc file where curl looks for it (credentials.cpp) and the console it
// asks on.

#include <string_view>

namespace reader {

#ifdef _WIN32
inline constexpr std::string_view kNetrcFileName = "%USERPROFILE%\\_netrc";
inline constexpr std::string_view kAtTheConsole = "an der Konsole";
inline constexpr std::string_view kWhenInputIsConsole = "wenn die Standardeingabe eine ist";
#else
inline constexpr std::string_view kNetrcFileName = "~/.netrc";
inline constexpr std::string_view kAtTheConsole = "am Terminal";
inline constexpr std::string_view kWhenInputIsConsole = "wenn die Standardeingabe eines ist";
#endif

} // namespace reader
