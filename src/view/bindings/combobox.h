#pragma once

// An editable combo box on screen: its list, selected index, edit text and highlight mirrored,
// and what the user does in it handed to the model: picks from the drop-down list, every
// keystroke typed into the edit part (through the model's completion rule, never Qt's), pastes,
// cuts and any other edit of the text. Qt would select item 0 of a list added to an empty box
// and rewrite the text with each index; the binding writes the model's index and text instead.

#include "view/bindings/control.h"

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace form {
class ComboBox;
struct ControlDescription;
} // namespace form

namespace view {

class ComboBoxBinding : public ControlBinding {
public:
    ComboBoxBinding(form::ComboBox& model, const form::ControlDescription& description, QWidget* parent);

    QWidget* widget() const override;

protected:
    bool write(form::Properties changed) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool writeItems();
    bool writeIndexAndText();
    bool writeSelection();

    bool typeInto(QKeyEvent* event);
    bool compose(QInputMethodEvent* event);
    // Any other change of the edit's text (drag and drop, a context menu, word deletion).
    void textEdited(const QString& text);
    // The model applies a keystroke to its own selection, so it learns the widget's first.
    void takeSelection();
    // After a user action: what Qt changed on its own and the model did not take is undone.
    void mirrorUserAction();

    form::ComboBox& m_model;
    QComboBox* m_combo;
    QLineEdit* m_edit;
};

} // namespace view
