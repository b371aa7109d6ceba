#include "tabsheet.h"

#include "pagecontrol.h"

namespace form {

void TabSheet::setTabVisible(bool visible)
{
    if (visible == m_tabVisible)
        return;
    if (!visible) {
        if (auto* pageControl = dynamic_cast<PageControl*>(parent()))
            pageControl->tabHiding(*this);
    }
    assign(m_tabVisible, visible, Property::TabVisible);
}

} // namespace form
