#pragma once

// What a one-line text field takes of a text typed or pasted into it. Every line break becomes
// one space: CR LF, CR and LF, and VT, FF, NEL, U+2028 and U+2029 as well, which mail programs
// break lines at too. NUL is dropped, and so are commas where the field's text goes into the
// order code, whose values they separate. The address edits and the edit part of the combo boxes
// both go by this rule; only the edits drop commas, since a combo box's text is never in the code.

#include <string>
#include <string_view>

namespace form {

enum class Commas { Keep, Drop };

std::u32string singleLine(std::u32string_view text, Commas commas);

} // namespace form
