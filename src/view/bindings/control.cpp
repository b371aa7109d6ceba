/*
 * Every binding writes through mirror, which counts the call only when its kind's write changed
 * the widget; writeEnabledAndVisible is the part that every kind shares.
 */
#include "view/bindings/control.h"

#include "form/control.h"

#include <QWidget>

namespace view {

void ControlBinding::mirror(form::Properties changed)
{
    count(write(changed));
}

bool ControlBinding::writeEnabledAndVisible(form::Properties changed)
{
    QWidget* shown = widget();
    bool wrote = false;
    if (changed.contains(form::Property::Enabled) &&
        shown->isEnabledTo(shown->parentWidget()) != m_model.enabled()) {
        shown->setEnabled(m_model.enabled());
        wrote = true;
    }
    if (changed.contains(form::Property::Visible) &&
        shown->isVisibleTo(shown->parentWidget()) != m_model.visible()) {
        shown->setVisible(m_model.visible());
        wrote = true;
    }
    return wrote;
}

} // namespace view
