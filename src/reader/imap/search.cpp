/*
 * Reads a date typed by the shop in ISO form or German dotted form into an ImapDate, checking the
 * day against the calendar, writes such a date back in the German form, and builds the IMAP UID
 * SEARCH command from the unseen flag and the optional since date. parseShopDate is what keeps a
 * date in range: searchCommand indexes the month names with `since->month - 1` and takes the month
 * to lie between 1 and 12.
 */
#include "reader/imap/search.h"

#include "reader/text/ascii.h"

namespace reader {

namespace {

bool isLeapYear(int year)
{
    // Gregorian rule: 2024 is a leap year, 1900 is not, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// IMAP dates name the month in English three-letter form whatever the locale, as in "14-Jan-2025".
constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string twoDigits(int n)
{
    return std::string(n < 10 ? "0" : "").append(std::to_string(n));
}

} // namespace

std::optional<ImapDate> parseShopDate(std::string_view text)
{
    std::string_view year, month, day;
    // ISO form only at exactly ten characters with dashes at 4 and 7; the three parts are only cut
    // here, and whether they are numbers is checked below.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        year = text.substr(0, 4);
        month = text.substr(5, 2);
        day = text.substr(8, 2);
    } else {
        const std::size_t first = text.find('.');
        // The second dot is looked for only after a first one was found, so one npos covers both a
        // missing first and a missing second dot. "14.1.2025" gives first 2, second 4: day "14",
        // month "1", year "2025".
        const std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
        if (second == std::string_view::npos)
            return std::nullopt;
        day = text.substr(0, first);
        month = text.substr(first + 1, second - first - 1);
        year = text.substr(second + 1);
        // Day and month may have one or two digits, the year exactly four.
        if (day.size() > 2 || month.size() > 2 || year.size() != 4)
            return std::nullopt;
    }
    ImapDate date;
    const auto y = numberOf<int>(year), m = numberOf<int>(month), d = numberOf<int>(day);
    if (!y || !m || !d || *y < 1970 || *m < 1 || *m > 12 || *d < 1)
        return std::nullopt;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The leap day is added only for February: 29 February 2024 passes (28 + 1), 29 February 2023
    // fails.
    if (*d > kDays[*m - 1] + (*m == 2 && isLeapYear(*y) ? 1 : 0))
        return std::nullopt;
    date.year = *y;
    date.month = *m;
    date.day = *d;
    return date;
}

std::string germanDate(const ImapDate& date)
{
    // Day and month padded, the year not: 4 January 2025 gives "04.01.2025".
    return twoDigits(date.day) + "." + twoDigits(date.month) + "." + std::to_string(date.year);
}

std::string searchCommand(const ImapSearch& search)
{
    // UID SEARCH, so the server answers with UIDs rather than sequence numbers.
    std::string command = "UID SEARCH";
    if (search.unseen)
        command += " UNSEEN";
    // The day goes out unpadded, which the IMAP date form allows: "SINCE 4-Jan-2025".
    if (search.since)
        command.append(" SINCE ")
            .append(std::to_string(search.since->day))
            .append("-")
            .append(kMonths[search.since->month - 1])
            .append("-")
            .append(std::to_string(search.since->year));
    // SEARCH needs at least one key, so ALL stands in when neither is asked; when both are, the
    // server joins them with AND, as in "UID SEARCH UNSEEN SINCE 14-Jan-2025".
    if (!search.unseen && !search.since)
        command += " ALL";
    return command;
}

} // namespace reader
