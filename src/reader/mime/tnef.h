#pragma once

// The text of a winmail.dat, the TNEF attachment in which Outlook sends a mail written in its
// Rich Text format. Outlook puts the plain text beside the RTF (as the MAPI property PR_BODY or
// the older attribute attBody); the RTF itself is not read.

#include <string>
#include <string_view>

namespace reader {

struct TnefText {
    std::string bytes;   // the plain text, in `charset`; empty when the attachment has none
    std::string charset; // a name iconv knows
    bool damaged = false;
};

TnefText tnefText(std::string_view attachment);

} // namespace reader
