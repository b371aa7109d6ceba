/*
 * Lets a tab sheet hide its tab, telling its page control first, and loads its designed caption.
 */
#include "form/tabsheet.h"

#include "form/pagecontrol.h"
#include "form/windowdescription.h"

namespace form {

void TabSheet::setTabVisible(bool visible)
{
    if (visible == m_tabVisible)
        return;
    // The page control is told while this tab still counts as shown, so tabHiding finds its
    // position among the shown tabs.
    if (!visible) {
        if (auto* pageControl = as<PageControl>(parent()))
            pageControl->tabHiding(*this);
    }
    announce(assign(m_tabVisible, visible, Property::TabVisible));
}

Properties TabSheet::loadDesigned(const ControlDescription& description)
{
    Properties changed = Control::loadDesigned(description);
    changed |= assign(m_caption, description.caption, Property::Caption);
    return changed;
}

} // namespace form
