#include "checkbox.h"

namespace form {

void CheckBox::setChecked(bool checked)
{
    if (assign(m_checked, checked, Property::Checked))
        raise(OnClick);
}

void CheckBox::userClick()
{
    if (isUsable())
        setChecked(!m_checked);
}

} // namespace form
