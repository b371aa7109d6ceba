#include "view/bindings/combobox.h"

#include "form/combobox.h"
#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace view {

namespace {

using form::Property;
using textposition::fromUtf8;
using textposition::toUtf8;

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
    for (char32_t c : text.toUcs4()) {
        if (!QChar::isPrint(c))
            return false;
    }
    return true;
}

bool plain(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QComboBox* makeCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // Editable through an edit of our own: setEditable() would also build the pop-up of the list
    // now, twelve times at start-up; Qt builds it when the list first opens.
    auto* edit = new QLineEdit(combo);
    // The model's text has no limit; Qt's edit would show only the first 32767 code units.
    edit->setMaxLength(std::numeric_limits<int>::max());
    combo->setLineEdit(edit);
    // Completion and insertion are the model's; Qt's own would type past it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

constexpr form::Properties kEditState = Property::ItemIndex | Property::Text | Property::Selection;

} // namespace

ComboBoxBinding::ComboBoxBinding(form::ComboBox& model, const form::ControlDescription& /*description*/,
                                 QWidget* parent)
    : ControlBinding(model), m_model(model), m_combo(makeCombo(parent)), m_edit(m_combo->lineEdit())
{
    // Keystrokes reach the combo box, which hands them to its edit directly; the edit gets the
    // mouse. Both are watched.
    m_combo->installEventFilter(this);
    m_edit->installEventFilter(this);

    // When editing ends Qt selects the item that matches the typed text; the model keeps the
    // index it reports, so a replaced list stays unselected.
    disconnect(m_edit, &QLineEdit::editingFinished, m_combo, nullptr);

    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        m_model.userPick(index);
        mirrorUserAction();
    });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { textEdited(text); });
}

QWidget* ComboBoxBinding::widget() const
{
    return m_combo;
}

bool ComboBoxBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(Property::Items) && writeItems()) {
        wrote = true;
        // Qt selected item 0 of the new list on its own.
        changed |= kEditState;
    }
    if (changed & kEditState) {
        const QSignalBlocker comboBlocker(m_combo);
        const QSignalBlocker editBlocker(m_edit);
        wrote |= writeIndexAndText();
        wrote |= writeSelection();
    }
    return wrote;
}

bool ComboBoxBinding::writeItems()
{
    QStringList items;
    for (const std::string& item : m_model.items())
        items.append(fromUtf8(item));
    QStringList shown;
    for (int i = 0; i < m_combo->count(); ++i)
        shown.append(m_combo->itemText(i));
    if (shown == items)
        return false;
    const QSignalBlocker comboBlocker(m_combo);
    const QSignalBlocker editBlocker(m_edit);
    m_combo->clear();
    m_combo->addItems(items);
    return true;
}

bool ComboBoxBinding::writeIndexAndText()
{
    bool wrote = false;
    // Setting the index rewrites the edit with the item, so the text is written after it.
    if (m_combo->currentIndex() != m_model.itemIndex()) {
        m_combo->setCurrentIndex(m_model.itemIndex());
        wrote = true;
    }
    const QString text = fromUtf8(m_model.text());
    if (m_edit->text() != text) {
        m_edit->setText(text);
        wrote = true;
    }
    return wrote;
}

bool ComboBoxBinding::writeSelection()
{
    const QString text = m_edit->text();
    const qsizetype start = textposition::toUtf16(text, m_model.selectionStart());
    const qsizetype end = textposition::toUtf16(text, m_model.selectionStart() + m_model.selectionLength());
    const bool same = end > start ? m_edit->selectionStart() == start &&
                                        m_edit->selectedText().size() == end - start &&
                                        m_edit->cursorPosition() == end
                                  : !m_edit->hasSelectedText() && m_edit->cursorPosition() == start;
    if (same)
        return false;
    if (end > start)
        m_edit->setSelection(static_cast<int>(start), static_cast<int>(end - start));
    else
        m_edit->setCursorPosition(static_cast<int>(start));
    return true;
}

void ComboBoxBinding::mirrorUserAction()
{
    mirror(Property::Enabled | Property::Visible | kEditState);
}

bool ComboBoxBinding::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return typeInto(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        return compose(static_cast<QInputMethodEvent*>(event));
    default:
        return false;
    }
}

bool ComboBoxBinding::typeInto(QKeyEvent* event)
{
    const auto finish = [&] {
        mirrorUserAction();
        event->accept();
        return true;
    };

    if (event->matches(QKeySequence::Paste)) {
        takeSelection();
        m_model.userPaste(toUtf8(QGuiApplication::clipboard()->text()));
        return finish();
    }
    if (event->matches(QKeySequence::Cut)) {
        if (m_edit->hasSelectedText()) {
            m_edit->copy();
            takeSelection();
            m_model.userDelete();
        }
        return finish();
    }
    if (event->matches(QKeySequence::SelectAll)) {
        m_model.userSelect(0, textposition::toCharacters(m_edit->text(), m_edit->text().size()));
        return finish();
    }
    // Qt's undo history knows only Qt's own edits, not the model's.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return finish();
    if (event->key() == Qt::Key_Backspace && plain(event)) {
        takeSelection();
        m_model.userBackspace();
        return finish();
    }
    if (event->key() == Qt::Key_Delete && plain(event)) {
        takeSelection();
        m_model.userDelete();
        return finish();
    }
    if (!typesText(event))
        return false; // caret movement, the drop-down keys, Tab, Enter, Esc: Qt's
    takeSelection();
    for (char32_t c : event->text().toUcs4())
        m_model.userType(c);
    return finish();
}

bool ComboBoxBinding::compose(QInputMethodEvent* event)
{
    // Text still being composed stays with Qt; it reaches the model through textEdited.
    if (!event->preeditString().isEmpty() || event->replacementLength() != 0 ||
        event->commitString().isEmpty())
        return false;
    takeSelection();
    for (char32_t c : event->commitString().toUcs4())
        m_model.userType(c);
    mirrorUserAction();
    event->accept();
    return true;
}

void ComboBoxBinding::textEdited(const QString& text)
{
    const QString before = fromUtf8(m_model.text());
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < text.size() && before[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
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
    m_model.userSelect(start, end - start);
    if (!inserted.isEmpty())
        m_model.userPaste(toUtf8(inserted));
    else if (end > start)
        m_model.userDelete();
    mirrorUserAction();
}

void ComboBoxBinding::takeSelection()
{
    const QString text = m_edit->text();
    const qsizetype start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    const qsizetype end = m_edit->hasSelectedText() ? m_edit->selectionEnd() : start;
    const std::size_t first = textposition::toCharacters(text, start);
    m_model.userSelect(first, textposition::toCharacters(text, end) - first);
}

} // namespace view
