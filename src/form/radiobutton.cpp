#include "radiobutton.h"

namespace form {

void RadioButton::setChecked(bool checked)
{
    if (!assign(m_checked, checked, Property::Checked))
        return;
    if (checked) {
        uncheckSiblings();
        raise(OnClick);
    }
}

void RadioButton::userClick()
{
    if (isUsable())
        setChecked(true);
}

bool RadioButton::isTabStop() const
{
    if (m_checked || !parent())
        return true;
    for (const Control* sibling : parent()->children()) {
        if (auto* radio = dynamic_cast<const RadioButton*>(sibling); radio && radio->m_checked)
            return false;
    }
    return true;
}

void RadioButton::uncheckSiblings()
{
    if (!parent())
        return;
    for (Control* sibling : parent()->children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this)
            radio->assign(radio->m_checked, false, Property::Checked);
    }
}

} // namespace form
