#pragma once

// A push button on screen: its caption, enabled and visible state mirrored, a click handed on.

#include "view/bindings/control.h"

class QPushButton;

namespace form {
class Button;
struct ControlDescription;
} // namespace form

namespace view {

class ButtonBinding : public ControlBinding {
public:
    ButtonBinding(form::Button& model, const form::ControlDescription& description, QWidget* parent);

    QWidget* widget() const override;

protected:
    bool write(form::Properties changed) override;

private:
    form::Button& m_model;
    QPushButton* m_button;
};

} // namespace view
