#include "view/bindings/radiobutton.h"

#include "form/radiobutton.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

namespace view {

RadioButtonBinding::RadioButtonBinding(form::RadioButton& model, const form::ControlDescription& description,
                                       QWidget* parent)
    : ControlBinding(model), m_model(model),
      m_button(new QRadioButton(textposition::literal(description.caption), parent))
{
    connect(m_button, &QRadioButton::clicked, this, [this] {
        m_model.userClick();
        // Qt unchecked the other buttons of the group on its own; the model says which stay.
        for (RadioButtonBinding* button : std::as_const(m_group))
            button->mirror(form::Properties::all());
    });
    // Emitted after the widget that took the focus has handled it.
    connect(qApp, &QApplication::focusChanged, this, [this] { count(writeTabStop()); });
}

QWidget* RadioButtonBinding::widget() const
{
    return m_button;
}

bool RadioButtonBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::Checked)) {
        wrote |= writeChecked();
        // Whether a button is a tab stop depends on its siblings too. A sibling whose dot is
        // still to be written is announced itself and writes its tab stop then.
        for (RadioButtonBinding* button : std::as_const(m_group)) {
            if (button == this)
                wrote |= writeTabStop();
            else if (button->m_button->isChecked() == button->m_model.checked())
                button->count(button->writeTabStop());
        }
    }
    return wrote;
}

bool RadioButtonBinding::writeChecked()
{
    if (m_button->isChecked() == m_model.checked())
        return false;
    const QSignalBlocker blocker(m_button);
    if (m_model.checked()) {
        m_button->setChecked(true);
    } else {
        // The checked button of an exclusive group refuses to be unchecked; the model may leave
        // its group empty. Every radio button has its group (WindowBuilder).
        QButtonGroup* group = m_button->group();
        group->setExclusive(false);
        m_button->setChecked(false);
        group->setExclusive(true);
    }
    return true;
}

bool RadioButtonBinding::writeTabStop()
{
    const Qt::FocusPolicy policy = m_model.isTabStop() ? Qt::StrongFocus : Qt::ClickFocus;
    if (m_button->focusPolicy() == policy)
        return false;
    m_button->setFocusPolicy(policy);
    return true;
}

} // namespace view
