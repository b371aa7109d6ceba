#pragma once

// A label on screen: its caption, enabled and visible state mirrored. An info link hands its
// activation to the model. A label that grows with its text (the price) widens with it, and a
// value named by another label is read together with that label's text.

#include "view/bindings/control.h"

class QLabel;

namespace form {
class Label;
struct ControlDescription;
} // namespace form

namespace view {

class LabelBinding : public ControlBinding {
public:
    // `name` is the label that names this one, or null.
    LabelBinding(form::Label& model, const form::ControlDescription& description, QWidget* parent,
                 const QLabel* name);

    QWidget* widget() const override;

protected:
    bool write(form::Properties changed) override;

private:
    bool writeCaption();

    form::Label& m_model;
    QLabel* m_label;
    const QLabel* m_name;
    int m_designedWidth; // 0 unless the label grows with its text
};

} // namespace view
