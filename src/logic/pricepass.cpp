// The periodic pass: the price, and the states that must hold whatever the user or a handler did.

#include "form/tform1.h"
#include "logic/pricecaption.h"
#include "logic/pricetable.h"

int TForm1::price() const
{
    return logic::priceOf(m_pricedInputs);
}

void TForm1::Timer1Timer(Control* /*Sender*/)
{
    // The pass is one step: each control it changes is announced once, when the pass is over.
    m_listeners.hold();
    const form::PriceInputs pricedBefore = m_pricedInputs;
    const bool warningBefore = warningShown();
    m_pricedInputs = logic::priceInputs(*this);

    if (RadioButton1.checked())
        CheckBox10.setChecked(false);

    Label19.setCaption(logic::PriceCaption(price()).text());

    if (ComboBox1.itemIndex() == 1 && RadioButton2.checked()) {
        CheckBox8.setChecked(true);
        CheckBox9.setChecked(true);
    }

    if (RadioButton2.checked()) {
        CheckBox5.setChecked(true);
        CheckBox5.setEnabled(false);
        ComboBox11.setEnabled(false);
        ComboBox11.setItemIndex(0);
        CheckBox10.setChecked(true);
        CheckBox10.setEnabled(false);
    } else {
        CheckBox5.setEnabled(true);
        ComboBox11.setEnabled(true);
        CheckBox10.setEnabled(true);
    }

    const bool warn = CheckBox2.checked() && ComboBox7.itemIndex() == 0 && ComboBox8.itemIndex() == 4;
    Label13.setVisible(warn);
    Label20.setVisible(warn);

    m_listeners.letGo();
    // The window's own values are announced once the window shows them.
    if (m_pricedInputs != pricedBefore)
        m_listeners.windowChanged(form::WindowValue::Price);
    if (warningShown() != warningBefore)
        m_listeners.windowChanged(form::WindowValue::Warning);
}
