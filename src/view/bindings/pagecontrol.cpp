/*
 * Ties the QTabWidget to the page control model. A user's change of the current tab becomes the
 * model's page, found through the TabSheetBindings added with addPage. write shows the model's
 * active page, looked up the same way.
 */
#include "view/bindings/pagecontrol.h"

#include "form/pagecontrol.h"
#include "form/tabsheet.h"
#include "view/bindings/tabsheet.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace view {

PageControlBinding::PageControlBinding(form::PageControl& model,
                                       const form::ControlDescription& /*description*/, QWidget* parent)
    : ControlBinding(model), m_model(model), m_tabs(new QTabWidget(parent))
{
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        for (TabSheetBinding* page : std::as_const(m_pages)) {
            if (page->widget() == m_tabs->widget(index))
                m_model.userSelectPage(&page->model());
        }
        // Mirroring every property afterwards turns the tab bar back when the model refused the
        // page.
        mirror(form::Properties::all());
    });
}

QWidget* PageControlBinding::widget() const
{
    return m_tabs;
}

bool PageControlBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::ActivePage)) {
        for (const TabSheetBinding* page : std::as_const(m_pages)) {
            const int index = m_tabs->indexOf(page->widget());
            if (&page->model() == m_model.activePage() && index >= 0 && m_tabs->currentIndex() != index) {
                // Blocked, so setting the index does not come back through currentChanged as a
                // user's pick and trigger userSelectPage again.
                const QSignalBlocker blocker(m_tabs);
                m_tabs->setCurrentIndex(index);
                wrote = true;
            }
        }
    }
    return wrote;
}

} // namespace view
