// An order code back in the window. The choices are replayed in the order a customer makes them,
// each through the code write that a click or a pick amounts to and the handler it raises, so the
// handlers load the lists, lock and unlock what they lock, and every later value is written after
// the handlers that could undo it. Then the price pass runs until the window holds still.

#include "form/tform1.h"
#include "order/ordercode.h"
#include "order/settle.h"

#include <charconv>

namespace {

// A checked index: "-1" or a number; anything else selects nothing.
int indexValue(std::string_view value)
{
    int index = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    return error == std::errc() && end == value.data() + value.size() ? index : -1;
}

} // namespace

void TForm1::loadOrderCode(const std::vector<std::string>& values)
{
    const auto value = [&values](const Control& control) -> std::string_view {
        for (std::size_t p = 0; p < order::kPositions.size() && p < values.size(); ++p) {
            if (order::kPositions[p].control == control.name())
                return values[p];
        }
        return {};
    };
    const auto ticked = [&value](const Control& control) { return value(control) == "1"; };
    const auto index = [&value](const form::ComboBox& box) { return indexValue(value(box)); };

    // The customer saw the notices when making the order; the steps after them still run.
    m_noticesHeld = true;
    restoreDesignedState();

    // The order kind first: a conversion unlocks its groups and unticks the dial boxes.
    if (ticked(RadioButton3))
        RadioButton3.setChecked(true);
    if (ticked(RadioButton1))
        RadioButton1.setChecked(true);
    if (ticked(RadioButton2))
        RadioButton2.setChecked(true);

    const int scale = index(ComboBox1);
    // An end speed needs a list, and only the scale's handler loads one, also for a typed scale.
    const bool scaleChosen = scale >= 0 || index(ComboBox2) >= 0;
    const auto chooseScale = [this](int item) {
        ComboBox1.setItemIndex(item);
        ComboBox1Change(&ComboBox1);
    };
    // Either pointer option locks the other; both are ticked only when "0 km/h" was chosen in
    // between and unlocked the second.
    if (ticked(CheckBox3) && ticked(CheckBox4)) {
        CheckBox3.setChecked(true);
        chooseScale(0);
        CheckBox4.setChecked(true);
        if (scale != 0)
            chooseScale(scale);
    } else {
        if (scaleChosen)
            chooseScale(scale);
        CheckBox3.setChecked(ticked(CheckBox3));
        CheckBox4.setChecked(ticked(CheckBox4));
    }
    ComboBox2.setItemIndex(index(ComboBox2));
    // The maker after the scale, as the window reads from left to right: reverse running follows
    // whichever of the two was chosen last, and a box ticked with a 20 km/h scale was ticked after
    // a maker other than VDO.
    if (index(ComboBox5) >= 0) {
        ComboBox5.setItemIndex(index(ComboBox5));
        ComboBox5Change(&ComboBox5);
    }

    // The start of the red zone sets its end and the multi-function display.
    if (index(ComboBox3) >= 0) {
        ComboBox3.setItemIndex(index(ComboBox3));
        ComboBox3Change(&ComboBox3);
    }
    ComboBox4.setItemIndex(index(ComboBox4));
    CheckBox1.setChecked(ticked(CheckBox1));

    ComboBox6.setItemIndex(index(ComboBox6));
    // Inverting the displays loads the other colour lists.
    CheckBox2.setChecked(ticked(CheckBox2));
    ComboBox7.setItemIndex(index(ComboBox7));
    ComboBox8.setItemIndex(index(ComboBox8));

    // After the scale, which unticks reverse running, and Golf 4 pointers, which untick these two.
    CheckBox6.setChecked(ticked(CheckBox6));
    CheckBox8.setChecked(ticked(CheckBox8));
    CheckBox9.setChecked(ticked(CheckBox9));
    ComboBox9.setItemIndex(index(ComboBox9));
    ComboBox10.setItemIndex(index(ComboBox10));

    // After the order kind, which unticks both dial boxes.
    CheckBox5.setChecked(ticked(CheckBox5));
    CheckBox10.setChecked(ticked(CheckBox10));
    ComboBox11.setItemIndex(index(ComboBox11));
    ComboBox12.setItemIndex(index(ComboBox12));

    for (form::Edit* edit : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5})
        edit->setText(value(*edit));
    m_noticesHeld = false;

    order::settle(*this, [this] { Timer1.tick(); });
}
