/*
 * Parent links, usability and the base designed state (Enabled, Visible) that every kind builds
 * on.
 */
#include "form/control.h"

#include "form/windowdescription.h"

#include <algorithm>

namespace form {

void Control::setParent(Control* parent)
{
    // Unlinks from the old parent's child list first, so reparenting never leaves the control
    // listed twice.
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (m_parent)
        m_parent->m_children.push_back(this);
}

bool Control::isUsable() const
{
    // Walks up to the root; any disabled ancestor makes the control unusable.
    for (const Control* c = this; c; c = c->m_parent) {
        if (!c->m_enabled)
            return false;
    }
    return true;
}

Properties Control::loadDesigned(const ControlDescription& description)
{
    return assign(m_enabled, description.enabled, Property::Enabled) |
           assign(m_visible, description.visible, Property::Visible);
}

} // namespace form
