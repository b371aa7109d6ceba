#pragma once

// A radio button on screen: its dot, its tab stop, enabled and visible state mirrored, a click
// handed on. The buttons of one group know each other: the model decides the tab stops of a
// whole group, and Qt unchecks the other buttons of a group on its own.

#include "view/bindings/control.h"

#include <QList>

class QRadioButton;

namespace form {
class RadioButton;
struct ControlDescription;
} // namespace form

namespace view {

class RadioButtonBinding : public ControlBinding {
public:
    RadioButtonBinding(form::RadioButton& model, const form::ControlDescription& description,
                       QWidget* parent);

    QWidget* widget() const override;
    QRadioButton* button() const { return m_button; }
    // The bindings of the buttons of this button's group, this one included.
    void setGroup(const QList<RadioButtonBinding*>& group) { m_group = group; }

protected:
    bool write(form::Properties changed) override;

private:
    bool writeChecked();
    // Qt makes a radio button taking the focus the only tab stop of its group, also where none of
    // the group is checked and the model keeps every button a stop; this writes the model's back.
    bool writeTabStop();

    form::RadioButton& m_model;
    QRadioButton* m_button;
    QList<RadioButtonBinding*> m_group;
};

} // namespace view
