// The start of the speed scale decides the end-speed list and the extras a 20 km/h scale rules out.

#include "form/tform1.h"
#include "logic/datalists.h"

void TForm1::ComboBox1Change(Control* /*Sender*/)
{
    const std::string& endSpeeds = logic::dataListText(*this, ComboBox2, ComboBox1.itemIndex());
    if (ComboBox1.itemIndex() == 0) {
        CheckBox6.setEnabled(true);
        ComboBox2.setItemsFromText(endSpeeds);
        CheckBox3.setEnabled(true);
        CheckBox4.setEnabled(true);
        CheckBox6.setEnabled(true);
    } else {
        CheckBox6.setEnabled(false);
        CheckBox6.setChecked(false);
        ComboBox2.setItemsFromText(endSpeeds);
        CheckBox3.setEnabled(false);
        CheckBox4.setEnabled(false);
        CheckBox6.setEnabled(false);
    }
}
