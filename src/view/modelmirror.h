#pragma once

// Mirrors the model into the widgets: when a control's property really changes, the mirror
// writes it into that control's widget, with the widget's signals blocked so that nothing it
// writes comes back to the model as user input. Where Qt would decide a state of its own (item 0
// of a new list, a radio button that refuses to be unchecked) the mirror writes the model's.

#include "changelistener.h"
#include "windowbuilder.h"

#include <QHash>

class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TForm1;

namespace form {
class CheckBox;
class ComboBox;
class Edit;
class PageControl;
class RadioButton;
} // namespace form

namespace view {

class ModelMirror : public form::ChangeListener {
public:
    ModelMirror(const TForm1& model, const WidgetMap& widgets);

    void propertyChanged(const form::Control& control, form::Property property) override;

    // Writes every property of `control` into its widget; after user input this undoes
    // whatever Qt changed that the model did not take.
    void syncControl(const form::Control& control);
    void syncAll();
    // Qt makes a radio button taking the focus the only tab stop of its group, also where none of
    // the group is checked and the model keeps every button a stop; this writes the model's back.
    void syncTabStops();

    QWidget* widgetOf(const form::Control& control) const { return m_widgets.value(&control); }

private:
    void write(const form::Control& control, QWidget* widget, form::Property property);
    void writeCaption(const form::Control& control, QWidget* widget);
    void writeRadioButton(const form::RadioButton& model, QRadioButton* button);
    void writeRadioTabStops(const form::RadioButton& model);
    void writeTabStop(const form::RadioButton& model);
    void writeComboBox(const form::ComboBox& model, QComboBox* combo);
    void writeEdit(const form::Edit& model, QWidget* widget);
    void writePages(const form::PageControl& model);

    QHash<const form::Control*, QWidget*> m_widgets;
    // The label that names a widget, for names that follow a changing caption.
    QHash<const QWidget*, QLabel*> m_captionLabels;
    QHash<const form::Control*, int> m_designedWidths;
};

} // namespace view
