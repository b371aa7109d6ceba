#pragma once

// One control on screen. A binding makes the widget of its control, is the one place that
// writes the model's state into that widget, and hands what the user does there to the model.
// The window builder makes one binding per control, of the binding kind that the control's
// kind in the description calls for; from then on every change and every user action takes
// that binding's path, and nothing asks a control or a widget what kind it is.
//
// When a change of the model reaches the binding, it writes only the properties the change
// touched, and each only where the widget shows something else; the widget's own signals stay
// blocked meanwhile, so nothing the binding writes comes back as user input. After a user action
// it writes its state once more, which undoes whatever Qt decided on its own that the model did
// not take. It counts the times it really wrote.

#include "form/changelistener.h"

#include <QObject>

class QWidget;

namespace form {
class Control;
}

namespace view {

class ControlBinding : public QObject {
public:
    explicit ControlBinding(const form::Control& model) : m_model(model) {}

    virtual QWidget* widget() const = 0;

    // Writes the properties in `changed` that the widget shows otherwise.
    void mirror(form::Properties changed);
    // The mirrors that changed the widget.
    int writes() const { return m_writes; }

protected:
    // Returns whether anything was written.
    virtual bool write(form::Properties changed) = 0;
    // The properties every kind shows alike.
    bool writeEnabledAndVisible(form::Properties changed);
    void count(bool wrote)
    {
        if (wrote)
            ++m_writes;
    }

private:
    const form::Control& m_model;
    int m_writes = 0;
};

} // namespace view
