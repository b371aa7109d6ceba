// The designed state of the kinds that have no file of their own beyond their header.

#include "form/button.h"
#include "form/groupbox.h"
#include "form/label.h"
#include "form/timer.h"
#include "form/windowdescription.h"

namespace form {

Properties Label::loadDesigned(const ControlDescription& description)
{
    // Each kind with a caption starts from the base set (Enabled, Visible) and adds Caption only
    // when the designed caption differs. Reloading a design that has not changed therefore returns
    // an empty set and announces nothing.
    Properties changed = Control::loadDesigned(description);
    changed |= assign(m_caption, description.caption, Property::Caption);
    return changed;
}

Properties GroupBox::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    changed |= assign(m_caption, description.caption, Property::Caption);
    return changed;
}

Properties Button::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    changed |= assign(m_caption, description.caption, Property::Caption);
    return changed;
}

Properties Timer::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    // The interval is copied without assign, so a changed interval adds nothing to the returned
    // set and is never announced.
    m_interval = description.interval;
    return changed;
}

} // namespace form
