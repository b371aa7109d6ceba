/*
 * Reads the priced ticks and radio choices into a PriceInputs, which priceOf sums over
 * kPriceTable.
 */
#include "logic/pricetable.h"

#include "form/tform1.h"

namespace logic {

PriceInputs priceInputs(const TForm1& form)
{
    // Designated initializers must follow the member order of form::PriceInputs.
    return {
        .normalLighting = form.RadioButton1.checked(),
        .transillumination = form.RadioButton2.checked(),
        .invertedDisplays = form.CheckBox2.checked(),
        .golf4Pointers = form.CheckBox3.checked(),
        .pointerTipLeds = form.CheckBox4.checked(),
        .reverseRunning = form.CheckBox6.checked(),
        .tavixDials = form.CheckBox5.checked(),
        .transilluminableDials = form.CheckBox10.checked(),
    };
}

} // namespace logic
