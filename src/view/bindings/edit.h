#pragma once

// A single-line edit on screen: its text, enabled and visible state mirrored, and every edit of
// the user handed to the model, which may take less than was typed (no comma, at most five
// digits of a postcode). Then the binding shows what the model took, the caret after it.

#include "view/bindings/control.h"

class QLineEdit;
class QString;

namespace form {
class Edit;
struct ControlDescription;
} // namespace form

namespace view {

class EditBinding : public ControlBinding {
public:
    EditBinding(form::Edit& model, const form::ControlDescription& description, QWidget* parent);

    QWidget* widget() const override;

protected:
    bool write(form::Properties changed) override;

private:
    void edited(const QString& text);

    form::Edit& m_model;
    QLineEdit* m_edit;
};

} // namespace view
