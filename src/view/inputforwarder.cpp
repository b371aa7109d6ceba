/*
 * Connects each described control's existing widget to its model object, hands user input to the
 * model, and then asks the ModelMirror to write the model's state back. bind chooses the
 * connection by testing the model's type in a fixed order. Combo boxes are watched through an
 * event filter, so that keys, pastes, cuts, input-method commits and other edits reach the model
 * as its own operations, with the edit's selection handed over first. Tab stops are synced again
 * after every focus change.
 */
#include "inputforwarder.h"

#include "infolinklabel.h"
#include "modelmirror.h"
#include "textposition.h"
#include "tform1.h"
#include "windowdescription.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace view {

namespace {

using textposition::fromUtf8;

std::string toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A keystroke that types its text, as opposed to a shortcut or a control key.
bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // AltGr arrives as Ctrl+Alt on Windows and still types.
    if ((modifiers & Qt::MetaModifier) ||
        ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)))
        return false;
    // A text that contains any non-printable character, such as a tab, leaves the key to Qt.
    for (char32_t c : text.toUcs4()) {
        if (!QChar::isPrint(c))
            return false;
    }
    return true;
}

bool plain(const QKeyEvent* event)
{
    // Keypad keys carry KeypadModifier, so Backspace or Delete from the number pad still counts as
    // plain; any other modifier does not.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

InputForwarder::InputForwarder(TForm1& model, const WidgetMap& widgets, ModelMirror& mirror)
    : m_mirror(mirror), m_widgets(widgets)
{
    for (const form::ControlDescription& description : form::controls()) {
        form::Control* control = model.findControl(description.name);
        QWidget* widget = widgets.value(fromUtf8(description.name));
        // A control without a model object or without a widget gets no input path.
        if (control && widget)
            bind(*control, widget);
    }
    // Emitted after the widget that took the focus has handled it.
    connect(qApp, &QApplication::focusChanged, this, [this] { m_mirror.syncTabStops(); });
}

void InputForwarder::bind(form::Control& control, QWidget* widget)
{
    if (auto* box = dynamic_cast<form::CheckBox*>(&control)) {
        connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this, [this, box] {
            box->userClick();
            m_mirror.syncControl(*box);
        });
    } else if (auto* radio = dynamic_cast<form::RadioButton*>(&control)) {
        connect(static_cast<QRadioButton*>(widget), &QRadioButton::clicked, this, [this, radio] {
            radio->userClick();
            // Qt unchecked the other buttons of the group on its own; the model says which stay.
            for (const form::Control* sibling : radio->parent()->children()) {
                if (dynamic_cast<const form::RadioButton*>(sibling))
                    m_mirror.syncControl(*sibling);
            }
        });
    } else if (auto* button = dynamic_cast<form::Button*>(&control)) {
        connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                [button] { button->userClick(); });
    } else if (auto* label = dynamic_cast<form::Label*>(&control)) {
        if (auto* link = qobject_cast<InfoLinkLabel*>(widget))
            connect(link, &InfoLinkLabel::activated, this, [label] { label->userClick(); });
    } else if (auto* combo = dynamic_cast<form::ComboBox*>(&control)) {
        bindComboBox(*combo, static_cast<QComboBox*>(widget));
    } else if (auto* edit = dynamic_cast<form::Edit*>(&control)) {
        bindEdit(*edit, static_cast<QLineEdit*>(widget));
    } else if (auto* pages = dynamic_cast<form::PageControl*>(&control)) {
        bindPages(*pages, static_cast<QTabWidget*>(widget));
    }
}

void InputForwarder::bindComboBox(form::ComboBox& model, QComboBox* combo)
{
    const Combo binding{&model, combo};
    QLineEdit* edit = combo->lineEdit();
    // Keystrokes reach the combo box, which hands them to its edit directly; the edit gets the
    // mouse. Both are watched.
    m_combos.insert(combo, binding);
    m_combos.insert(edit, binding);
    combo->installEventFilter(this);
    edit->installEventFilter(this);

    // When editing ends Qt selects the item that matches the typed text; the model keeps the
    // index it reports, so a replaced list stays unselected.
    disconnect(edit, &QLineEdit::editingFinished, combo, nullptr);

    connect(combo, &QComboBox::activated, this, [this, binding](int index) {
        // The index goes to the model as picked; the sync then writes the model's index and text,
        // whatever Qt showed.
        binding.model->userPick(index);
        m_mirror.syncControl(*binding.model);
    });
    connect(edit, &QLineEdit::textEdited, this,
            [this, binding](const QString& text) { comboTextEdited(binding, text); });
}

void InputForwarder::bindEdit(form::Edit& model, QLineEdit* edit)
{
    connect(edit, &QLineEdit::textEdited, this, [&model, edit](const QString& text) {
        // The caret the model returns is converted to a UTF-16 position in the taken text before
        // Qt gets it.
        const std::size_t caret = model.userEdit(toUtf8(text));
        const QString taken = fromUtf8(model.text());
        // When the model took the input unchanged, Qt's text and caret already match and nothing
        // is written.
        if (taken == text)
            return;
        // The model dropped or changed part of the input; show what it took, caret after it.
        const QSignalBlocker blocker(edit);
        if (edit->text() != taken)
            edit->setText(taken);
        edit->setCursorPosition(static_cast<int>(textposition::toUtf16(taken, caret)));
    });
}

void InputForwarder::bindPages(form::PageControl& model, QTabWidget* tabs)
{
    connect(tabs, &QTabWidget::currentChanged, this, [this, &model, tabs](int index) {
        for (form::TabSheet* page : model.pages()) {
            // Each model page's widget is compared with Qt's page at the new index, so the model's
            // page order and Qt's need not agree.
            if (m_mirror.widgetOf(*page) == tabs->widget(index))
                model.userSelectPage(page);
        }
        // Synced even when nothing matched or the model refused, so the tab bar returns to the
        // model's page.
        m_mirror.syncControl(model);
    });
}

bool InputForwarder::eventFilter(QObject* watched, QEvent* event)
{
    // Only the combo boxes and their line edits are in m_combos; events of any other watched
    // object pass through.
    const auto combo = m_combos.constFind(watched);
    if (combo == m_combos.cend())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return typeIntoCombo(*combo, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return composeIntoCombo(*combo, static_cast<QInputMethodEvent*>(event));
    default:
        return false;
    }
}

bool InputForwarder::typeIntoCombo(const Combo& combo, QKeyEvent* event)
{
    form::ComboBox& model = *combo.model;
    QLineEdit* edit = combo.widget->lineEdit();
    // Every key handled here ends the same way: the model's state is written back, and the event
    // is accepted and consumed so that Qt's edit never applies it.
    const auto finish = [&] {
        m_mirror.syncControl(model);
        event->accept();
        return true;
    };

    if (event->matches(QKeySequence::Paste)) {
        takeSelection(combo);
        model.userPaste(toUtf8(QGuiApplication::clipboard()->text()));
        return finish();
    }
    if (event->matches(QKeySequence::Cut)) {
        // A cut with no selection changes nothing, yet it is still consumed so that Qt does
        // nothing either.
        if (edit->hasSelectedText()) {
            edit->copy();
            takeSelection(combo);
            model.userDelete();
        }
        return finish();
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // Qt's length counts UTF-16 units while the model selects in characters, so the whole
        // length is converted before the whole text is selected.
        model.userSelect(0, textposition::toCharacters(edit->text(), edit->text().size()));
        return finish();
    }
    // Qt's undo history knows only Qt's own edits, not the model's.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return finish();
    if (event->key() == Qt::Key_Backspace && plain(event)) {
        takeSelection(combo);
        model.userBackspace();
        return finish();
    }
    if (event->key() == Qt::Key_Delete && plain(event)) {
        takeSelection(combo);
        model.userDelete();
        return finish();
    }
    if (!typesText(event))
        return false; // caret movement, the drop-down keys, Tab, Enter, Esc: Qt's
    takeSelection(combo);
    // Each character of the key's text goes to the model on its own, so the model's completion
    // rule sees them one at a time.
    for (char32_t c : event->text().toUcs4())
        model.userType(c);
    return finish();
}

bool InputForwarder::composeIntoCombo(const Combo& combo, QInputMethodEvent* event)
{
    // Text still being composed stays with Qt; it reaches the model through textEdited.
    if (!event->preeditString().isEmpty() || event->replacementLength() != 0 ||
        event->commitString().isEmpty())
        return false;
    takeSelection(combo);
    for (char32_t c : event->commitString().toUcs4())
        combo.model->userType(c);
    m_mirror.syncControl(*combo.model);
    event->accept();
    return true;
}

void InputForwarder::comboTextEdited(const Combo& combo, const QString& text)
{
    form::ComboBox& model = *combo.model;
    const QString before = fromUtf8(model.text());
    // The edit is the span between the common prefix and the common suffix of the model's text and
    // Qt's new text. For example, before "Berlin" and after "Bern" give a prefix of 3 and a suffix
    // of 1, so "li" at characters 3 to 5 is removed.
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < text.size() && before[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Limiting the suffix to what the prefix leaves keeps the two from overlapping: "aa" to "aaa"
    // gives a prefix of 2 and a suffix of 0, so one "a" is inserted at the end.
    while (suffix < before.size() - prefix && suffix < text.size() - prefix &&
           before[before.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    // Never split a character in two.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;

    const std::size_t start = textposition::toCharacters(before, prefix);
    const std::size_t end = textposition::toCharacters(before, before.size() - suffix);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    // The selection is set first because the paste and the delete both act on the model's
    // selection.
    model.userSelect(start, end - start);
    // A pure insertion selects nothing and pastes; a pure deletion deletes the selected span. If
    // both are empty, the model is left as it was, but the sync still runs.
    if (!inserted.isEmpty())
        model.userPaste(toUtf8(inserted));
    else if (end > start)
        model.userDelete();
    m_mirror.syncControl(model);
}

void InputForwarder::takeSelection(const Combo& combo)
{
    const QLineEdit* edit = combo.widget->lineEdit();
    const QString text = edit->text();
    // Without a selection, the caret gives an empty selection at its position, so typing inserts
    // there.
    const qsizetype start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const qsizetype end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    const std::size_t first = textposition::toCharacters(text, start);
    combo.model->userSelect(first, textposition::toCharacters(text, end) - first);
}

} // namespace view
