/*
 * Creates a group box with the caption from its description and the shared GroupBoxStyle. On a
 * change from the model, it writes the caption and the enabled and visible state. The box takes no
 * user input, so nothing is handed on to the model.
 */
#include "view/bindings/groupbox.h"

#include "form/groupbox.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"
#include "view/widgets/groupboxstyle.h"

#include <QGroupBox>

namespace view {

namespace {

QGroupBox* makeBox(const form::ControlDescription& description, QWidget* parent)
{
    auto* box = new QGroupBox(textposition::literal(description.caption), parent);
    box->setStyle(GroupBoxStyle::instance());
    return box;
}

} // namespace

GroupBoxBinding::GroupBoxBinding(form::GroupBox& model, const form::ControlDescription& description,
                                 QWidget* parent)
    : ControlBinding(model), m_model(model), m_box(makeBox(description, parent))
{
}

QWidget* GroupBoxBinding::widget() const
{
    return m_box;
}

bool GroupBoxBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::Caption)) {
        const QString title = textposition::literal(m_model.caption());
        // Only a title that differs is written, so a caption change that leaves the text as it was
        // counts no write.
        if (m_box->title() != title) {
            m_box->setTitle(title);
            wrote = true;
        }
    }
    return wrote;
}

} // namespace view
