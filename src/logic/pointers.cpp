// Golf 4 pointers and pointer-tip LEDs exclude each other; Golf 4 pointers exclude red pointers.

#include "form/tform1.h"

void TForm1::CheckBox3Click(Control* /*Sender*/)
{
    // Ticking Golf 4 pointers locks pointer-tip LEDs, and also clears and locks CheckBox8 and
    // CheckBox9, so none of these can be chosen together with it.
    if (CheckBox3.checked()) {
        ComboBox9.setEnabled(true);
        ShowMessage("Golf 4 Zeiger müssen selbst bei Ebay besorgt werden!");
        CheckBox4.setEnabled(false);
        CheckBox8.setChecked(false);
        CheckBox8.setEnabled(false);
        CheckBox9.setChecked(false);
        CheckBox9.setEnabled(false);
    } else {
        // Unticking unlocks all three again but does not restore the ticks it cleared on CheckBox8
        // and CheckBox9.
        ComboBox9.setEnabled(false);
        CheckBox4.setEnabled(true);
        CheckBox8.setEnabled(true);
        CheckBox9.setEnabled(true);
    }
}

void TForm1::CheckBox4Click(Control* /*Sender*/)
{
    if (CheckBox4.checked()) {
        ComboBox10.setEnabled(true);
        CheckBox3.setEnabled(false);
    } else {
        ComboBox10.setEnabled(false);
        CheckBox3.setEnabled(true);
    }
}
