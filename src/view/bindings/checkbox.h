#pragma once

// A check box on screen: its tick, enabled and visible state mirrored, a click handed on.

#include "view/bindings/control.h"

class QCheckBox;

namespace form {
class CheckBox;
struct ControlDescription;
} // namespace form

namespace view {

class CheckBoxBinding : public ControlBinding {
public:
    CheckBoxBinding(form::CheckBox& model, const form::ControlDescription& description, QWidget* parent);

    QWidget* widget() const override;

protected:
    bool write(form::Properties changed) override;

private:
    form::CheckBox& m_model;
    QCheckBox* m_box;
};

} // namespace view
