#include "view/bindings/edit.h"

#include "form/edit.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace view {

namespace {

QLineEdit* makeEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The model limits the length, in characters; Qt's default of 32767 code units would cut a
    // long paste short before the model sees it.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

} // namespace

EditBinding::EditBinding(form::Edit& model, const form::ControlDescription& /*description*/, QWidget* parent)
    : ControlBinding(model), m_model(model), m_edit(makeEdit(parent))
{
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
}

QWidget* EditBinding::widget() const
{
    return m_edit;
}

void EditBinding::edited(const QString& text)
{
    const int before = writes();
    const std::size_t caret = m_model.userEdit(textposition::toUtf8(text));
    // A refused input changes nothing in the model, and so announces nothing.
    mirror(form::Property::Text);
    if (writes() != before)
        m_edit->setCursorPosition(static_cast<int>(textposition::toUtf16(m_edit->text(), caret)));
}

bool EditBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::Text)) {
        const QString text = textposition::fromUtf8(m_model.text());
        if (m_edit->text() != text) {
            const QSignalBlocker blocker(m_edit);
            m_edit->setText(text);
            wrote = true;
        }
    }
    return wrote;
}

} // namespace view
