/*
 * Creates the window's widgets in the order of the control description. Each control finds its
 * parent among the widgets already built; the window's own controls go on the client widget. Maker
 * picks the binding by kind, and Bindings takes the binding under the model's control of the same
 * name. A control whose parent was not built before it, or that has no face, is skipped. Once all
 * are built, radio buttons get one button group per parent, labels become buddies of the controls
 * they name, and the tab order is chained depth first from the window down.
 */
#include "view/window/builder.h"

#include "form/tform1.h"
#include "form/windowdescription.h"
#include "view/bindings/button.h"
#include "view/bindings/checkbox.h"
#include "view/bindings/combobox.h"
#include "view/bindings/edit.h"
#include "view/bindings/groupbox.h"
#include "view/bindings/label.h"
#include "view/bindings/pagecontrol.h"
#include "view/bindings/radiobutton.h"
#include "view/bindings/tabsheet.h"
#include "view/utils/textposition.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace view {

namespace {

using form::ControlDescription;
using form::Kind;
using textposition::fromUtf8;

// Containers hold other controls, and the focus chain walks into their children.
bool isContainer(Kind kind)
{
    return kind == Kind::PageControl || kind == Kind::TabSheet || kind == Kind::GroupBox;
}

// Depth first, siblings in their tab order. Info links have no tab order of their own; they
// follow the tab stops of their parent, in the order of the description.
void appendFocusChain(std::string_view parent, const WidgetMap& widgets, QList<QWidget*>& chain)
{
    // Tab sheets are stops even without a tab order, so their pages get walked.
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
    // A sheet with a negative order sorts before every stop; stable_sort keeps equal orders in
    // description order, e.g. orders 2, 0 and a sheet at -1 come out as sheet, 0, 2.
    std::stable_sort(
        stops.begin(), stops.end(),
        [](const ControlDescription* a, const ControlDescription* b) { return a->tabOrder < b->tabOrder; });
    // Links follow every stop of the same parent, in description order.
    stops.insert(stops.end(), links.begin(), links.end());

    for (const ControlDescription* control : stops) {
        // A control that was not built has no widget, so it and its children drop out of the
        // chain.
        QWidget* widget = widgets.value(fromUtf8(control->name));
        if (!widget)
            continue;
        // Page controls and leaf controls take the focus themselves; tab sheets and group boxes
        // only contribute their children.
        if (!isContainer(control->kind) || control->kind == Kind::PageControl)
            chain.append(widget);
        if (isContainer(control->kind))
            appendFocusChain(control->name, widgets, chain);
    }
}

// The one place that decides, by the kind the description gives, how a control is shown.
class Maker {
public:
    // Holds a reference to the map that build is still filling, so a label can find a naming label
    // built before it.
    Maker(TForm1& model, const WidgetMap& widgets) : m_model(model), m_widgets(widgets) {}

    std::unique_ptr<ControlBinding> make(const ControlDescription& d, QWidget* parent)
    {
        switch (d.kind) {
        case Kind::PageControl: {
            auto binding =
                std::make_unique<PageControlBinding>(*m_model.find<form::PageControl>(d.name), d, parent);
            // Recorded by name so the tab sheets that follow can find their page control through
            // their parent name.
            m_pageControls[d.name] = binding.get();
            return binding;
        }
        case Kind::TabSheet: {
            // operator[] yields null for a parent not recorded yet, so a sheet listed before its
            // page control is not built.
            PageControlBinding* pages = m_pageControls[d.parent];
            if (!pages)
                return nullptr;
            auto binding =
                std::make_unique<TabSheetBinding>(*m_model.find<form::TabSheet>(d.name), d, pages->tabs());
            pages->addPage(binding.get());
            return binding;
        }
        case Kind::GroupBox:
            return std::make_unique<GroupBoxBinding>(*m_model.find<form::GroupBox>(d.name), d, parent);
        case Kind::Label:
            // Only labels built earlier can be found here; otherwise the binding gets null.
            return std::make_unique<LabelBinding>(
                *m_model.find<form::Label>(d.name), d, parent,
                qobject_cast<QLabel*>(m_widgets.value(fromUtf8(d.namedBy))));
        case Kind::CheckBox:
            return std::make_unique<CheckBoxBinding>(*m_model.find<form::CheckBox>(d.name), d, parent);
        case Kind::RadioButton: {
            auto binding =
                std::make_unique<RadioButtonBinding>(*m_model.find<form::RadioButton>(d.name), d, parent);
            // Collected by parent widget, so each parent gets its own group in groupRadioButtons.
            m_radioGroups[parent].append(binding.get());
            return binding;
        }
        case Kind::ComboBox:
            return std::make_unique<ComboBoxBinding>(*m_model.find<form::ComboBox>(d.name), d, parent);
        case Kind::Edit:
            return std::make_unique<EditBinding>(*m_model.find<form::Edit>(d.name), d, parent);
        case Kind::Button:
            return std::make_unique<ButtonBinding>(*m_model.find<form::Button>(d.name), d, parent);
        case Kind::Memo:
        case Kind::Timer:
            // The data lists and the order-code buffer are never shown, and the timer has no face.
            return nullptr;
        }
        return nullptr;
    }

    // Left to itself, Qt takes every radio button below a widget, nested group boxes included,
    // for one group when an arrow key moves the focus and when it sets the tab stops; a button
    // group per parent keeps the model's groups apart.
    void groupRadioButtons()
    {
        for (const auto& [parent, group] : m_radioGroups) {
            // The group is a child of the parent widget, which owns it.
            auto* buttons = new QButtonGroup(parent);
            for (RadioButtonBinding* binding : group) {
                buttons->addButton(binding->button());
                // Each binding learns every button of its group.
                binding->setGroup(group);
            }
        }
    }

private:
    TForm1& m_model;
    const WidgetMap& m_widgets;
    std::map<std::string_view, PageControlBinding*> m_pageControls;
    std::map<QWidget*, QList<RadioButtonBinding*>> m_radioGroups;
};

} // namespace

WidgetMap WindowBuilder::build(TForm1& model, QWidget& window, QWidget& client, const QFont& font,
                               Bindings& bindings)
{
    const form::WindowDescription& description = form::window();
    // The object name is also the key the window goes under in the map.
    window.setObjectName(fromUtf8(description.name));
    window.setWindowTitle(fromUtf8(description.caption));
    window.setFont(font);

    WidgetMap widgets;
    widgets.insert(window.objectName(), &window);
    Maker maker(model, widgets);
    for (const ControlDescription& control : form::controls()) {
        // A lookup that fails means the parent was skipped or comes later in the description; the
        // control is left out.
        QWidget* parent =
            control.parent == description.name ? &client : widgets.value(fromUtf8(control.parent));
        if (!parent)
            continue;
        std::unique_ptr<ControlBinding> binding = maker.make(control, parent);
        if (!binding)
            continue;
        QWidget* widget = binding->widget();
        widget->setObjectName(fromUtf8(control.name));
        // The tab widget places its pages, so sheets keep no designed geometry.
        if (control.kind != Kind::TabSheet)
            widget->setGeometry(control.left, control.top, control.width, control.height);
        if (control.bold) {
            // Bold goes on top of the font the widget already has, so the designed family and size
            // stay.
            QFont bold = widget->font();
            bold.setBold(true);
            widget->setFont(bold);
        }
        widgets.insert(widget->objectName(), widget);
        // Bindings takes ownership of the binding, filed under the model's control of the same
        // name.
        bindings.add(*model.findControl(control.name), std::move(binding));
    }
    maker.groupRadioButtons();

    // A label that names a control leads to it, which also gives the control its accessible name.
    for (const ControlDescription& control : form::controls()) {
        // Runs after every widget exists, so a label described after its control still finds it.
        auto* label = qobject_cast<QLabel*>(widgets.value(fromUtf8(control.namedBy)));
        if (QWidget* widget = widgets.value(fromUtf8(control.name)); label && widget)
            label->setBuddy(widget);
    }

    QList<QWidget*> chain;
    // setTabOrder is called pairwise along the chain: for A, B, C first with (A, B), then with (B,
    // C).
    appendFocusChain(description.name, widgets, chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    return widgets;
}

} // namespace view
