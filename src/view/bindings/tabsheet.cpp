/*
 * Adds its own page widget to the shared QTabWidget when constructed. After that, it writes the
 * page's enabled state, its tab's caption and whether the tab is shown. The tab is found by the
 * page widget's current index on each write.
 */
#include "view/bindings/tabsheet.h"

#include "form/tabsheet.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace view {

TabSheetBinding::TabSheetBinding(form::TabSheet& model, const form::ControlDescription& description,
                                 QTabWidget* tabs)
    : ControlBinding(model), m_model(model), m_tabs(tabs), m_page(new QWidget)
{
    m_tabs->addTab(m_page, textposition::literal(description.caption));
}

QWidget* TabSheetBinding::widget() const
{
    return m_page;
}

bool TabSheetBinding::write(form::Properties changed)
{
    // A page's visibility belongs to its page control, which shows the active one.
    bool wrote = writeEnabledAndVisible(changed & form::Property::Enabled);
    const int index = m_tabs->indexOf(m_page);
    // The tab widget's signals stay blocked for the whole write, since hiding or disabling the
    // current tab can make Qt move to another tab, and that must not reach the page control as a
    // user's turn.
    const QSignalBlocker blocker(m_tabs);
    if (changed.contains(form::Property::Caption)) {
        const QString caption = textposition::literal(m_model.caption());
        if (m_tabs->tabText(index) != caption) {
            m_tabs->setTabText(index, caption);
            wrote = true;
        }
    }
    if (changed.contains(form::Property::TabVisible)) {
        if (m_tabs->isTabVisible(index) != m_model.tabVisible()) {
            m_tabs->setTabVisible(index, m_model.tabVisible());
            wrote = true;
        }
        if (m_tabs->isTabEnabled(index) != m_model.tabVisible()) {
            m_tabs->setTabEnabled(index, m_model.tabVisible());
            wrote = true;
        }
    }
    return wrote;
}

} // namespace view
