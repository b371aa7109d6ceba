/*
 * Keeps one of a page control's TabSheet children active. pages() picks the TabSheet children in
 * order. A user's choice is honoured only for a usable control and a shown tab of its own.
 * tabHiding picks the next active page while the hidden tab is still counted as shown.
 */
#include "form/pagecontrol.h"

#include "form/tabsheet.h"

#include <algorithm>

namespace form {

std::vector<TabSheet*> PageControl::pages() const
{
    std::vector<TabSheet*> result;
    for (Control* child : children()) {
        if (auto* page = as<TabSheet>(child))
            result.push_back(page);
    }
    return result;
}

void PageControl::setActivePage(TabSheet* page)
{
    announce(assign(m_activePage, page, Property::ActivePage));
}

void PageControl::userSelectPage(TabSheet* page)
{
    if (page && page->parent() == this && page->tabVisible() && isUsable())
        setActivePage(page);
}

void PageControl::tabHiding(TabSheet& page)
{
    if (m_activePage != &page)
        return;
    std::vector<TabSheet*> shown;
    for (TabSheet* p : pages()) {
        if (p->tabVisible())
            shown.push_back(p);
    }
    // This is the hidden page's index among the shown tabs, or shown.size() when it is not among
    // them; the min clamps then make the erase empty. Example: with A,B,C shown, hiding B gives 1
    // and C becomes active; hiding C gives 2, which is out of range after the erase, so back()
    // gives B.
    const auto position =
        static_cast<std::size_t>(std::find(shown.begin(), shown.end(), &page) - shown.begin());
    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(std::min(position, shown.size())),
                shown.begin() + static_cast<std::ptrdiff_t>(std::min(position + 1, shown.size())));
    if (shown.empty())
        setActivePage(nullptr);
    else
        setActivePage(position < shown.size() ? shown[position] : shown.back());
}

} // namespace form
