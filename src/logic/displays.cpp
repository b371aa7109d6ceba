// Inverted displays swap the colour lists of background and digits.

#include "tform1.h"

void TForm1::CheckBox2Click(Control* /*Sender*/)
{
    ComboBox8.setItemIndex(-1);
    ComboBox7.setItemIndex(-1);
    if (CheckBox2.checked()) {
        ComboBox7.setItemsFromText(Memo6.text());
        ComboBox8.setItemsFromText(Memo7.text());
    } else {
        ComboBox7.setItemsFromText(Memo4.text());
        ComboBox8.setItemsFromText(Memo5.text());
    }
}
