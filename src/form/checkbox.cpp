/*
 * A code write and a user click both go through setChecked, which announces the tick and raises
 * OnClick only when the tick really changes.
 */
#include "form/checkbox.h"

#include "form/windowdescription.h"

namespace form {

void CheckBox::setChecked(bool checked)
{
    if (const Properties changed = assign(m_checked, checked, Property::Checked)) {
        announce(changed);
        raise(OnClick);
    }
}

void CheckBox::userClick()
{
    if (isUsable())
        setChecked(!m_checked);
}

Properties CheckBox::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    changed |= assign(m_checked, description.checked, Property::Checked);
    return changed;
}

} // namespace form
