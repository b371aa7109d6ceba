#pragma once

// A group box on screen, drawn as designed (GroupBoxStyle): its caption, enabled and visible
// state mirrored. Disabling it disables what it holds, in Qt as in the model.

#include "view/bindings/control.h"

class QGroupBox;

namespace form {
class GroupBox;
struct ControlDescription;
} // namespace form

namespace view {

class GroupBoxBinding : public ControlBinding {
public:
    GroupBoxBinding(form::GroupBox& model, const form::ControlDescription& description, QWidget* parent);

    QWidget* widget() const override;

protected:
    bool write(form::Properties changed) override;

private:
    form::GroupBox& m_model;
    QGroupBox* m_box;
};

} // namespace view
