// The start of the red zone decides its end and whether the instrument has a multi-function display.

#include "logic/redzone.h"
#include "form/tform1.h"

using logic::kRedZone;
using logic::Mfa;
using logic::RedZoneRule;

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
