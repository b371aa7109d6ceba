#pragma once

// One page of the page control on screen: its page widget, its tab's caption, and whether the
// tab is shown. A hidden tab is disabled as well, since Ctrl+Tab, the tab bar's keys and the
// wheel skip disabled tabs but not hidden ones. Which page is shown is the page control's.

#include "view/bindings/control.h"

class QTabWidget;

namespace form {
class TabSheet;
struct ControlDescription;
} // namespace form

namespace view {

class TabSheetBinding : public ControlBinding {
public:
    TabSheetBinding(form::TabSheet& model, const form::ControlDescription& description, QTabWidget* tabs);

    QWidget* widget() const override;
    form::TabSheet& model() const { return m_model; }

protected:
    bool write(form::Properties changed) override;

private:
    form::TabSheet& m_model;
    QTabWidget* m_tabs;
    QWidget* m_page;
};

} // namespace view
