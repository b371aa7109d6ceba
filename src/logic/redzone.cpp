// The start of the red zone decides its end and whether the instrument has a multi-function display.

#include "tform1.h"

#include <array>

namespace {

enum class Mfa { Off, Free, On };

struct RedZoneRule {
    std::string_view end;
    Mfa mfa;
};

constexpr std::array<RedZoneRule, 5> kRedZone = {{
    {"5500 U/Min", Mfa::Off},
    {"6500 U/Min", Mfa::Free},
    {"7000 U/Min", Mfa::Free},
    {"7000 U/Min", Mfa::On},
    {"7500 U/Min", Mfa::On},
}};

} // namespace

void TForm1::ComboBox3Change(Control* /*Sender*/)
{
    const int index = ComboBox3.itemIndex();
    if (index < 0 || index >= static_cast<int>(kRedZone.size()))
        return;
    const RedZoneRule& rule = kRedZone[static_cast<std::size_t>(index)];
    ComboBox4.setItem(0, rule.end);
    ComboBox4.setItemIndex(0);
    switch (rule.mfa) {
    case Mfa::Off:
        CheckBox1.setChecked(false);
        CheckBox1.setEnabled(false);
        break;
    case Mfa::Free:
        CheckBox1.setEnabled(true);
        break;
    case Mfa::On:
        CheckBox1.setChecked(true);
        CheckBox1.setEnabled(false);
        break;
    }
}
