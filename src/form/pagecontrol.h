#pragma once

// A page control: its pages are its TabSheet children, in order, and one of them is active.

#include "form/control.h"

#include <vector>

namespace form {

class TabSheet;

class PageControl : public Control {
public:
    static constexpr Kind kKind = Kind::PageControl;
    explicit PageControl(std::string_view name) : Control(name, kKind) {}

    std::vector<TabSheet*> pages() const;
    TabSheet* activePage() const { return m_activePage; }
    void setActivePage(TabSheet* page);
    // The user can only turn to a page whose tab is shown; any other choice is ignored.
    void userSelectPage(TabSheet* page);

    // Called by a page before its tab disappears: the page whose tab then stands at the hidden
    // tab's position becomes active, or the new last tab when the hidden one was the last.
    void tabHiding(TabSheet& page);

private:
    TabSheet* m_activePage = nullptr;
};

} // namespace form
