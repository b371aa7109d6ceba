#pragma once

// Which data list a handler copies into a combo box: ComboBox1Change fills the end speeds from
// the list of its scale start, CheckBox2Click the display colours from the normal or inverted
// lists. The handlers and the order-code reader take the choice from here.

#include "form/tform1.h"

#include <array>
#include <string_view>

namespace logic {

struct DataListChoice {
    std::string_view comboBox;
    std::string_view decidedBy; // the control whose value chooses the list
    int value;                  // the value of `decidedBy` (an index, or 1 for ticked) that picks `chosen`
    std::string_view chosen;    // the memo holding the list for that value
    std::string_view otherwise; // the memo for every other value, "nothing selected" included
};

inline constexpr std::array<DataListChoice, 3> kDataLists = {{
    // "0 km/h", else the 20 km/h list
    {TForm1::nameOf(&TForm1::ComboBox2), TForm1::nameOf(&TForm1::ComboBox1), 0,
     TForm1::nameOf(&TForm1::Memo1), TForm1::nameOf(&TForm1::Memo2)},
    // inverted displays, else normal ones
    {TForm1::nameOf(&TForm1::ComboBox7), TForm1::nameOf(&TForm1::CheckBox2), 1,
     TForm1::nameOf(&TForm1::Memo6), TForm1::nameOf(&TForm1::Memo4)},
    {TForm1::nameOf(&TForm1::ComboBox8), TForm1::nameOf(&TForm1::CheckBox2), 1,
     TForm1::nameOf(&TForm1::Memo7), TForm1::nameOf(&TForm1::Memo5)},
}};

// The choice for `comboBox`, or null for a combo box whose list is fixed.
const DataListChoice* dataListChoice(std::string_view comboBox);

constexpr std::string_view dataListFor(const DataListChoice& choice, int value)
{
    return value == choice.value ? choice.chosen : choice.otherwise;
}

// The text of the data list for `comboBox` while its deciding control holds `value`.
const std::string& dataListText(const TForm1& form, const form::ComboBox& comboBox, int value);

} // namespace logic
