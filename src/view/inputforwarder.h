#pragma once

// Forwards what the user does in the widgets to the model: clicks, picks from a drop-down list,
// every keystroke typed into an editable combo box (through the model's completion rule, never
// Qt's), and edits of the single-line edits. After each action it has the mirror write the
// model's state back, so whatever Qt decided on its own and the model did not take is undone.

#include "windowbuilder.h"

#include <QObject>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QTabWidget;
class TForm1;

namespace form {
class ComboBox;
class Control;
class Edit;
class PageControl;
} // namespace form

namespace view {

class ModelMirror;

class InputForwarder : public QObject {
    Q_OBJECT
public:
    InputForwarder(TForm1& model, const WidgetMap& widgets, ModelMirror& mirror);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Combo {
        form::ComboBox* model;
        QComboBox* widget;
    };

    void bind(form::Control& control, QWidget* widget);
    void bindComboBox(form::ComboBox& model, QComboBox* combo);
    void bindEdit(form::Edit& model, QLineEdit* edit);
    void bindPages(form::PageControl& model, QTabWidget* tabs);

    bool typeIntoCombo(const Combo& combo, QKeyEvent* event);
    bool composeIntoCombo(const Combo& combo, QInputMethodEvent* event);
    // Any other change of a combo box's edit (drag and drop, a context menu, word deletion).
    void comboTextEdited(const Combo& combo, const QString& text);
    // The model applies a keystroke to its own selection, so it learns the widget's first.
    void takeSelection(const Combo& combo);

    ModelMirror& m_mirror;
    WidgetMap m_widgets;
    QHash<QObject*, Combo> m_combos;
};

} // namespace view
