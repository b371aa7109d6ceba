/*
 * Binds a QCheckBox to a form::CheckBox. A click goes to the model, and the widget is then
 * rewritten from the model's state, so the tick shown is always the model's.
 */
#include "view/bindings/checkbox.h"

#include "form/checkbox.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace view {

CheckBoxBinding::CheckBoxBinding(form::CheckBox& model, const form::ControlDescription& description,
                                 QWidget* parent)
    : ControlBinding(model), m_model(model),
      m_box(new QCheckBox(textposition::literal(description.caption), parent))
{
    // Qt has already toggled the tick by the time clicked arrives; mirroring all properties
    // afterwards restores what the model decided, even if it refused the change.
    connect(m_box, &QCheckBox::clicked, this, [this] {
        m_model.userClick();
        mirror(form::Properties::all());
    });
}

QWidget* CheckBoxBinding::widget() const
{
    return m_box;
}

bool CheckBoxBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::Checked) && m_box->isChecked() != m_model.checked()) {
        // The box's signals are blocked while the model's tick is written into it.
        const QSignalBlocker blocker(m_box);
        m_box->setChecked(m_model.checked());
        wrote = true;
    }
    return wrote;
}

} // namespace view
