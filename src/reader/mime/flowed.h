#pragma once

// Text sent as `format=flowed`: the mail program broke long lines and marked each break with a
// space at the line's end, which the reader joins again. With `DelSp=yes` that space was inserted
// and is deleted; without, it is the text's own and stays.

#include <string>
#include <string_view>

namespace reader {

// Whether the parameters of a Content-Type say `format=flowed` and `delsp=yes` (any letter case).
struct FlowedFormat {
    bool flowed = false;
    bool delSp = false;
};
FlowedFormat flowedFormat(std::string_view format, std::string_view delSp);

// The lines of `text` (transfer-decoded bytes, any charset with ASCII spaces and line ends) joined
// where they flowed. Quoted lines keep their markers as ">> " in front, space-stuffing is removed,
// and a signature separator "-- " never flows. Lines end in LF.
std::string unflowed(std::string_view text, bool delSp);

} // namespace reader
