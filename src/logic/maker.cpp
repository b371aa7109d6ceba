// Instruments by VDO cannot be made to run the other way.

#include "form/tform1.h"

void TForm1::ComboBox5Change(Control* /*Sender*/)
{
    CheckBox6.setEnabled(ComboBox5.itemIndex() != 0);
}

void TForm1::CheckBox6Click(Control* /*Sender*/)
{
    if (CheckBox6.checked())
        ShowMessage("Info: Nicht möglich wenn der Tacho vom Hersteller VDO ist");
}
