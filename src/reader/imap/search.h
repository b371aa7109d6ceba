#pragma once

// Which messages of an IMAP folder the shop asks for (--unseen, --since), and the UID SEARCH
// command that asks the server for them. The date is checked when it is read, so nothing typed
// there reaches the server unchecked.

#include <optional>
#include <string>
#include <string_view>

namespace reader {

struct ImapDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
};

// "2025-01-14" or "14.01.2025"; nullopt for anything else, or a day that does not exist.
std::optional<ImapDate> parseShopDate(std::string_view text);
std::string germanDate(const ImapDate& date); // "14.01.2025"

struct ImapSearch {
    bool unseen = false;
    std::optional<ImapDate> since; // messages received on that day or later
};

std::string searchCommand(const ImapSearch& search);

} // namespace reader
