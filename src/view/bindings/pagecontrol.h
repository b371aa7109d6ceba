#pragma once

// The page control on screen: the page it shows mirrored, and the user's turning to a page
// handed to the model, which refuses a page whose tab is hidden.

#include "view/bindings/control.h"

#include <QList>

class QTabWidget;

namespace form {
class PageControl;
struct ControlDescription;
} // namespace form

namespace view {

class TabSheetBinding;

class PageControlBinding : public ControlBinding {
public:
    PageControlBinding(form::PageControl& model, const form::ControlDescription& description,
                       QWidget* parent);

    QWidget* widget() const override;
    QTabWidget* tabs() const { return m_tabs; }
    void addPage(TabSheetBinding* page) { m_pages.append(page); }

protected:
    bool write(form::Properties changed) override;

private:
    form::PageControl& m_model;
    QTabWidget* m_tabs;
    QList<TabSheetBinding*> m_pages;
};

} // namespace view
