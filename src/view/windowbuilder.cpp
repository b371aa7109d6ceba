#include "windowbuilder.h"

#include "groupboxstyle.h"
#include "infolinklabel.h"
#include "infolinks.h"
#include "mailto.h"
#include "partiallinklabel.h"
#include "textposition.h"
#include "windowdescription.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace view {

namespace {

using form::ControlDescription;
using form::Kind;
using textposition::fromUtf8;

QString name(std::string_view controlName)
{
    return fromUtf8(controlName);
}

// Buttons and group boxes would take "&" as a shortcut mark; the captions mean it literally.
QString literal(std::string_view caption)
{
    return fromUtf8(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The label that names a control stands right above it or, on the same row, right before it.
const ControlDescription* captionLabelOf(const ControlDescription& control)
{
    const ControlDescription* best = nullptr;
    for (const ControlDescription& label : form::controls()) {
        if (label.kind != Kind::Label || label.infoLink || label.parent != control.parent ||
            &label == &control)
            continue;
        const int gapBelow = control.top - (label.top + label.height);
        const int gapAfter = control.left - (label.left + label.width);
        const bool above = std::abs(label.left - control.left) <= 2 && gapBelow >= 0 && gapBelow <= 6;
        const bool before = std::abs(label.top - control.top) <= 4 && gapAfter >= 0 && gapAfter <= 16;
        if (above || before)
            best = &label;
    }
    return best;
}

bool isContainer(Kind kind)
{
    return kind == Kind::PageControl || kind == Kind::TabSheet || kind == Kind::GroupBox;
}

// Depth first, siblings in their tab order. Info links have no tab order of their own; they
// follow the tab stops of their parent, in the order of the description.
void appendFocusChain(std::string_view parent, const WidgetMap& widgets, QList<QWidget*>& chain)
{
    std::vector<const ControlDescription*> stops;
    std::vector<const ControlDescription*> links;
    for (const ControlDescription& control : form::controls()) {
        if (control.parent != parent)
            continue;
        if (control.tabOrder >= 0 || control.kind == Kind::TabSheet)
            stops.push_back(&control);
        else if (control.infoLink || !control.linkPart.empty())
            links.push_back(&control);
    }
    std::stable_sort(
        stops.begin(), stops.end(),
        [](const ControlDescription* a, const ControlDescription* b) { return a->tabOrder < b->tabOrder; });
    stops.insert(stops.end(), links.begin(), links.end());

    for (const ControlDescription* control : stops) {
        QWidget* widget = widgets.value(name(control->name));
        if (!widget)
            continue;
        if (!isContainer(control->kind) || control->kind == Kind::PageControl)
            chain.append(widget);
        if (isContainer(control->kind))
            appendFocusChain(control->name, widgets, chain);
    }
}

} // namespace

WidgetMap WindowBuilder::build(QWidget& window, QWidget& client, const QFont& font)
{
    const form::WindowDescription& description = form::window();
    window.setObjectName(name(description.name));
    window.setWindowTitle(fromUtf8(description.caption));
    window.setFont(font);

    WidgetMap widgets;
    widgets.insert(window.objectName(), &window);
    for (const ControlDescription& control : form::controls()) {
        QWidget* parent = control.parent == description.name ? &client : widgets.value(name(control.parent));
        if (!parent)
            continue;
        QWidget* widget = create(control, parent);
        if (!widget)
            continue;
        widget->setObjectName(name(control.name));
        if (control.kind != Kind::TabSheet)
            widget->setGeometry(control.left, control.top, control.width, control.height);
        if (control.bold) {
            QFont bold = widget->font();
            bold.setBold(true);
            widget->setFont(bold);
        }
        widgets.insert(widget->objectName(), widget);
    }
    groupRadioButtons(widgets);
    connectCaptionLabels(widgets);
    describeInfoLinks(widgets);
    setTabOrder(widgets);
    return widgets;
}

QWidget* WindowBuilder::create(const ControlDescription& control, QWidget* parent)
{
    switch (control.kind) {
    case Kind::PageControl:
        return new QTabWidget(parent);
    case Kind::TabSheet: {
        auto* tabs = qobject_cast<QTabWidget*>(parent);
        if (!tabs)
            return nullptr;
        auto* page = new QWidget;
        tabs->addTab(page, literal(control.caption));
        return page;
    }
    case Kind::GroupBox: {
        auto* box = new QGroupBox(literal(control.caption), parent);
        box->setStyle(GroupBoxStyle::instance());
        return box;
    }
    case Kind::Label: {
        QLabel* label = control.infoLink            ? new InfoLinkLabel(fromUtf8(control.caption), parent)
                        : !control.linkPart.empty() ? new PartialLinkLabel(fromUtf8(control.caption),
                                                                           fromUtf8(control.linkPart), parent)
                                                    : new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(fromUtf8(control.caption));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case Kind::CheckBox:
        return new QCheckBox(literal(control.caption), parent);
    case Kind::RadioButton:
        return new QRadioButton(literal(control.caption), parent);
    case Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        // Editable through an edit of our own: setEditable() would also build the pop-up of the
        // list now, twelve times at start-up; Qt builds it when the list first opens.
        auto* edit = new QLineEdit(combo);
        // The model's text has no limit; Qt's edit would show only the first 32767 code units.
        edit->setMaxLength(std::numeric_limits<int>::max());
        combo->setLineEdit(edit);
        // Completion and insertion are the model's; Qt's own would type past it.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        return combo;
    }
    case Kind::Edit: {
        auto* edit = new QLineEdit(parent);
        // The model limits the length, in characters; Qt's default of 32767 code units would cut
        // a long paste short before the model sees it.
        edit->setMaxLength(std::numeric_limits<int>::max());
        return edit;
    }
    case Kind::Button:
        return new QPushButton(literal(control.caption), parent);
    case Kind::Memo:
    case Kind::Timer:
        // The data lists and the order-code buffer are never shown, and the timer has no face.
        return nullptr;
    }
    return nullptr;
}

// Left to itself, Qt takes every radio button below a widget, nested group boxes included, for
// one group when an arrow key moves the focus and when it sets the tab stops; a button group per
// parent keeps the model's groups apart.
void WindowBuilder::groupRadioButtons(const WidgetMap& widgets)
{
    for (const ControlDescription& control : form::controls()) {
        if (control.kind != Kind::RadioButton)
            continue;
        auto* button = qobject_cast<QRadioButton*>(widgets.value(name(control.name)));
        if (!button)
            continue;
        QWidget* parent = button->parentWidget();
        auto* group = parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
        if (!group)
            group = new QButtonGroup(parent);
        group->addButton(button);
    }
}

void WindowBuilder::connectCaptionLabels(const WidgetMap& widgets)
{
    for (const ControlDescription& control : form::controls()) {
        if (control.kind != Kind::ComboBox && control.kind != Kind::Edit && !control.growsWithText)
            continue;
        const ControlDescription* caption = captionLabelOf(control);
        auto* label = caption ? qobject_cast<QLabel*>(widgets.value(name(caption->name))) : nullptr;
        QWidget* widget = widgets.value(name(control.name));
        if (label && widget)
            label->setBuddy(widget);
    }
}

void WindowBuilder::describeInfoLinks(const WidgetMap& widgets)
{
    for (const links::InfoLink& link : links::kInfoLinks) {
        QWidget* label = widgets.value(name(link.label));
        if (!label)
            continue;
        const QString description =
            QStringLiteral("Erklärung zu „%1“ im Browser öffnen").arg(fromUtf8(link.explains));
        label->setAccessibleName(qobject_cast<QLabel*>(label)->text().trimmed());
        label->setAccessibleDescription(description);
        label->setToolTip(description);
    }
    // The order mailbox in the hint beside the button, the one label that is a link in part.
    for (const ControlDescription& control : form::controls()) {
        QWidget* label = control.linkPart.empty() ? nullptr : widgets.value(name(control.name));
        if (!label)
            continue;
        const QString description =
            QStringLiteral("Bestellcode in die Zwischenablage legen und damit eine neue E-Mail an %1 öffnen")
                .arg(fromUtf8(links::orderMailbox()));
        label->setAccessibleName(fromUtf8(control.linkPart));
        label->setAccessibleDescription(description);
        label->setToolTip(description);
    }
}

void WindowBuilder::setTabOrder(const WidgetMap& widgets)
{
    QList<QWidget*> chain;
    appendFocusChain(form::window().name, widgets, chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace view
