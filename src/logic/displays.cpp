// Inverted displays swap the colour lists of background and digits.

#include "form/tform1.h"
#include "logic/datalists.h"

void TForm1::CheckBox2Click(Control* /*Sender*/)
{
    ComboBox8.setItemIndex(-1);
    ComboBox7.setItemIndex(-1);
    const int inverted = CheckBox2.checked() ? 1 : 0;
    ComboBox7.setItemsFromText(logic::dataListText(*this, ComboBox7, inverted));
    ComboBox8.setItemsFromText(logic::dataListText(*this, ComboBox8, inverted));
}
