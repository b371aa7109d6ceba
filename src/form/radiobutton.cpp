/*
 * Group behaviour of radio buttons, whose group is every RadioButton child of the same parent, in
 * the parent's order.
 */
#include "form/radiobutton.h"

#include "form/windowdescription.h"

namespace form {

void RadioButton::setChecked(bool checked)
{
    const Properties changed = assign(m_checked, checked, Property::Checked);
    // Checking a button that is already checked changes nothing, so no sibling is touched and no
    // OnClick is raised.
    if (!changed)
        return;
    // Siblings are cleared and announced before this button's own change is announced, so a
    // listener never sees two checked buttons.
    if (checked && parent()) {
        for (Control* sibling : parent()->children()) {
            if (auto* radio = as<RadioButton>(sibling); radio && radio != this)
                radio->announce(assign(radio->m_checked, false, Property::Checked));
        }
    }
    announce(changed);
    if (checked)
        raise(OnClick);
}

void RadioButton::userClick()
{
    if (isUsable())
        setChecked(true);
}

bool RadioButton::isTabStop() const
{
    // A checked button, or one without a parent, is a tab stop; an unchecked one is a tab stop
    // only when no sibling is checked.
    if (m_checked || !parent())
        return true;
    for (const Control* sibling : parent()->children()) {
        if (const auto* radio = as<RadioButton>(sibling); radio && radio->m_checked)
            return false;
    }
    return true;
}

std::vector<RadioButton*> RadioButton::group()
{
    if (!parent())
        return {this};
    std::vector<RadioButton*> buttons;
    for (Control* sibling : parent()->children()) {
        if (auto* radio = as<RadioButton>(sibling))
            buttons.push_back(radio);
    }
    return buttons;
}

Properties RadioButton::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    // Loading assigns directly, so unlike setChecked it neither clears siblings nor raises
    // OnClick.
    changed |= assign(m_checked, description.checked, Property::Checked);
    return changed;
}

} // namespace form
