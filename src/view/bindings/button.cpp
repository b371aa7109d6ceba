/*
 * Binds a QPushButton to a form::Button. The initial caption comes from the description, a click
 * goes to the model, and write mirrors the enabled and visible state and the caption.
 */
#include "view/bindings/button.h"

#include "form/button.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QPushButton>

namespace view {

ButtonBinding::ButtonBinding(form::Button& model, const form::ControlDescription& description,
                             QWidget* parent)
    : ControlBinding(model), m_model(model),
      m_button(new QPushButton(textposition::literal(description.caption), parent))
{
    // The model handles the click; the button keeps no state of its own.
    connect(m_button, &QPushButton::clicked, this, [this] { m_model.userClick(); });
}

QWidget* ButtonBinding::widget() const
{
    return m_button;
}

bool ButtonBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::Caption)) {
        const QString caption = textposition::literal(m_model.caption());
        // The caption is set only when it differs, so write reports true only for a real change.
        if (m_button->text() != caption) {
            m_button->setText(caption);
            wrote = true;
        }
    }
    return wrote;
}

} // namespace view
