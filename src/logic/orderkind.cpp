// The two order kinds: a full conversion unlocks its groups; a dial-only order locks them and
// clears every conversion option.

#include "form/tform1.h"

void TForm1::RadioButton3Click(Control* /*Sender*/)
{
    GroupBox2.setEnabled(true);
    GroupBox4.setEnabled(true);
    CheckBox5.setChecked(false);
    CheckBox10.setChecked(false);
}

void TForm1::RadioButton4Click(Control* /*Sender*/)
{
    GroupBox2.setEnabled(false);
    GroupBox4.setEnabled(false);
    RadioButton1.setChecked(false);
    RadioButton2.setChecked(false);
    CheckBox5.setChecked(false);
    CheckBox2.setChecked(false);
    CheckBox3.setChecked(false);
    CheckBox4.setChecked(false);
    CheckBox6.setChecked(false);
    CheckBox7.setChecked(false);
    CheckBox8.setChecked(false);
    CheckBox9.setChecked(false);
    CheckBox5.setChecked(true);
    CheckBox10.setChecked(false);
}
