/*
 * Keeps each widget showing the state of the model control it stands for. The constructor pairs
 * controls with widgets by the names in the control descriptions, and notes two things: designed
 * widths for labels that grow with their text, and the labels that name other widgets through
 * their buddy. propertyChanged writes one property, while syncControl and syncAll write every
 * property in kAllProperties. write dispatches on the property and on the control's dynamic type
 * to a writer for each kind of widget. Most writers compare before writing and block the widget's
 * signals while writing, so the model's own state never comes back as user input.
 */
#include "modelmirror.h"

#include "textposition.h"
#include "tform1.h"
#include "windowdescription.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace view {

namespace {

using form::Property;
using textposition::fromUtf8;

// Doubles every ampersand so Qt shows it as text instead of taking the next letter as a mnemonic,
// e.g. "Salt & pepper" becomes "Salt && pepper".
QString literal(const std::string& caption)
{
    return fromUtf8(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Selection and ItemIndex are left out because Text and Items reach the same combo-box writer,
// which writes items, index, text and selection together.
constexpr Property kAllProperties[] = {Property::Enabled, Property::Visible,   Property::Caption,
                                       Property::Checked, Property::Items,     Property::TabVisible,
                                       Property::Text,    Property::ActivePage};

} // namespace

ModelMirror::ModelMirror(const TForm1& model, const WidgetMap& widgets)
{
    // A control missing from the model or from the widget map is skipped, so widgetOf later gives
    // null for it and write returns early.
    for (const form::ControlDescription& description : form::controls()) {
        const form::Control* control = model.findControl(description.name);
        QWidget* widget = widgets.value(fromUtf8(description.name));
        if (!control || !widget)
            continue;
        m_widgets.insert(control, widget);
        if (description.growsWithText)
            m_designedWidths.insert(control, description.width);
    }
    // Builds the label-to-buddy map that writeCaption uses for accessible names.
    for (QWidget* widget : widgets) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            m_captionLabels.insert(label->buddy(), label);
    }
}

void ModelMirror::propertyChanged(const form::Control& control, Property property)
{
    // widgetOf gives null for an unpaired control, and write then does nothing.
    write(control, widgetOf(control), property);
}

void ModelMirror::syncControl(const form::Control& control)
{
    QWidget* widget = widgetOf(control);
    if (!widget)
        return;
    for (Property property : kAllProperties)
        write(control, widget, property);
}

void ModelMirror::syncAll()
{
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        syncControl(*it.key());
}

void ModelMirror::write(const form::Control& control, QWidget* widget, Property property)
{
    if (!widget)
        return;
    switch (property) {
    case Property::Enabled:
        // isEnabledTo(parent) reads the widget's own flag and ignores a disabled ancestor;
        // isVisibleTo(parent) likewise ignores whether the window is shown yet.
        if (widget->isEnabledTo(widget->parentWidget()) != control.enabled())
            widget->setEnabled(control.enabled());
        return;
    case Property::Visible:
        // A page's visibility belongs to its page control, which shows the active one.
        if (!dynamic_cast<const form::TabSheet*>(&control) &&
            widget->isVisibleTo(widget->parentWidget()) != control.visible())
            widget->setVisible(control.visible());
        return;
    case Property::Caption:
        writeCaption(control, widget);
        return;
    case Property::Checked:
        if (auto* box = dynamic_cast<const form::CheckBox*>(&control)) {
            // The static casts rely on each control kind being paired with the matching widget
            // class.
            auto* check = static_cast<QCheckBox*>(widget);
            const QSignalBlocker blocker(check);
            check->setChecked(box->checked());
        } else if (auto* radio = dynamic_cast<const form::RadioButton*>(&control)) {
            writeRadioButton(*radio, static_cast<QRadioButton*>(widget));
        }
        return;
    case Property::Text:
    case Property::Selection:
    case Property::ItemIndex:
    case Property::Items:
        if (auto* combo = dynamic_cast<const form::ComboBox*>(&control))
            writeComboBox(*combo, static_cast<QComboBox*>(widget));
        else if (auto* edit = dynamic_cast<const form::Edit*>(&control))
            writeEdit(*edit, widget);
        return;
    case Property::TabVisible:
    case Property::ActivePage:
        if (auto* pages = dynamic_cast<const form::PageControl*>(&control))
            writePages(*pages);
        else if (dynamic_cast<const form::TabSheet*>(&control) && control.parent())
            write(*control.parent(), widgetOf(*control.parent()), Property::ActivePage);
        return;
    }
}

void ModelMirror::writeCaption(const form::Control& control, QWidget* widget)
{
    if (auto* label = dynamic_cast<const form::Label*>(&control)) {
        auto* text = static_cast<QLabel*>(widget);
        const QString caption = fromUtf8(label->caption());
        if (text->text() != caption)
            text->setText(caption);
        // The label keeps at least its designed width and widens to fit the caption plus one
        // pixel. With a designed width of 80, a caption 95 wide gives 96, and a caption 50 wide
        // keeps 80.
        if (const auto designed = m_designedWidths.constFind(&control); designed != m_designedWidths.cend()) {
            const int width = std::max(*designed, text->fontMetrics().horizontalAdvance(caption) + 1);
            if (text->width() != width)
                text->resize(width, text->height());
        }
        // A value such as the price is read together with the label that names it.
        if (QLabel* name = m_captionLabels.value(widget);
            name && text->accessibleName() != name->text() + caption)
            text->setAccessibleName(name->text() + caption);
    } else if (auto* box = dynamic_cast<const form::GroupBox*>(&control)) {
        static_cast<QGroupBox*>(widget)->setTitle(literal(box->caption()));
    } else if (auto* button = dynamic_cast<const form::Button*>(&control)) {
        static_cast<QPushButton*>(widget)->setText(literal(button->caption()));
    } else if (auto* sheet = dynamic_cast<const form::TabSheet*>(&control); sheet && control.parent()) {
        auto* tabs = qobject_cast<QTabWidget*>(widgetOf(*control.parent()));
        if (tabs)
            tabs->setTabText(tabs->indexOf(widget), literal(sheet->caption()));
    }
}

void ModelMirror::writeRadioButton(const form::RadioButton& model, QRadioButton* button)
{
    if (button->isChecked() != model.checked()) {
        const QSignalBlocker blocker(button);
        if (model.checked()) {
            button->setChecked(true);
        } else {
            // The checked button of an exclusive group refuses to be unchecked; the model may leave
            // its group empty. Every radio button has its group (WindowBuilder).
            QButtonGroup* group = button->group();
            // Exclusivity is off only around setChecked(false), so the group works as exclusive
            // again for user clicks.
            group->setExclusive(false);
            button->setChecked(false);
            group->setExclusive(true);
        }
    }
    // After any check change every radio sibling under the same parent has its focus policy
    // rewritten, since one button's state can change which of them the model counts as a tab stop.
    writeRadioTabStops(model);
}

void ModelMirror::writeRadioTabStops(const form::RadioButton& model)
{
    if (!model.parent())
        return;
    for (const form::Control* sibling : model.parent()->children()) {
        if (auto* radio = dynamic_cast<const form::RadioButton*>(sibling))
            writeTabStop(*radio);
    }
}

void ModelMirror::writeTabStop(const form::RadioButton& model)
{
    QWidget* widget = widgetOf(model);
    // ClickFocus keeps the button clickable but lets Tab skip it.
    const Qt::FocusPolicy policy = model.isTabStop() ? Qt::StrongFocus : Qt::ClickFocus;
    if (widget && widget->focusPolicy() != policy)
        widget->setFocusPolicy(policy);
}

void ModelMirror::syncTabStops()
{
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (auto* radio = dynamic_cast<const form::RadioButton*>(it.key()))
            writeTabStop(*radio);
    }
}

void ModelMirror::writeComboBox(const form::ComboBox& model, QComboBox* combo)
{
    // Both the combo and its line edit are blocked, because clear, addItems, setCurrentIndex and
    // setText each emit signals.
    QLineEdit* edit = combo->lineEdit();
    const QSignalBlocker comboBlocker(combo);
    const QSignalBlocker editBlocker(edit);

    QStringList items;
    for (const std::string& item : model.items())
        items.append(fromUtf8(item));
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown.append(combo->itemText(i));
    // The list is rebuilt only when the items differ, so an unchanged list keeps its index and
    // edit text.
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
    }
    // Qt selects item 0 of a list added to an empty box and rewrites the edit with each index.
    if (combo->currentIndex() != model.itemIndex())
        combo->setCurrentIndex(model.itemIndex());
    // The text is written after the index so it overrides the item text that setCurrentIndex put
    // into the edit.
    const QString text = fromUtf8(model.text());
    if (edit->text() != text)
        edit->setText(text);

    // The model's selection positions are converted by textposition::toUtf16 into the edit's
    // UTF-16 positions within `text`.
    const qsizetype start = textposition::toUtf16(text, model.selectionStart());
    const qsizetype end = textposition::toUtf16(text, model.selectionStart() + model.selectionLength());
    // With a selection, the cursor must sit at its end. A selection made backwards (cursor at
    // start) counts as different and is rewritten. For start 2 and end 5, setSelection(2, 3)
    // leaves the cursor at 5.
    const bool sameSelection = end > start ? edit->selectionStart() == start &&
                                                 edit->selectedText().size() == end - start &&
                                                 edit->cursorPosition() == end
                                           : !edit->hasSelectedText() && edit->cursorPosition() == start;
    if (sameSelection)
        return;
    if (end > start)
        edit->setSelection(static_cast<int>(start), static_cast<int>(end - start));
    else
        edit->setCursorPosition(static_cast<int>(start));
}

void ModelMirror::writeEdit(const form::Edit& model, QWidget* widget)
{
    auto* edit = static_cast<QLineEdit*>(widget);
    const QString text = fromUtf8(model.text());
    // Returning on equal text also keeps the edit's cursor, which setText would move to the end.
    if (edit->text() == text)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void ModelMirror::writePages(const form::PageControl& model)
{
    auto* tabs = qobject_cast<QTabWidget*>(widgetOf(model));
    if (!tabs)
        return;
    // Blocked so that setCurrentIndex does not emit currentChanged as if the user had switched
    // tabs.
    const QSignalBlocker blocker(tabs);
    for (const form::TabSheet* page : model.pages()) {
        const int index = tabs->indexOf(widgetOf(*page));
        // index is -1 for a page whose widget is unmapped or not among the tabs; such a page is
        // skipped.
        if (index >= 0 && tabs->isTabVisible(index) != page->tabVisible())
            tabs->setTabVisible(index, page->tabVisible());
        // Ctrl+Tab, the arrow keys and the wheel on the tab bar skip disabled tabs, not hidden ones.
        if (index >= 0 && tabs->isTabEnabled(index) != page->tabVisible())
            tabs->setTabEnabled(index, page->tabVisible());
    }
    // With no active page, or one without a tab, the current tab is left as it is.
    const int active = model.activePage() ? tabs->indexOf(widgetOf(*model.activePage())) : -1;
    if (active >= 0 && tabs->currentIndex() != active)
        tabs->setCurrentIndex(active);
}

} // namespace view
