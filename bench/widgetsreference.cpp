// The second reference for the start-up figures: the order window's widgets at their places,
// with their captions, items and designed states, in the window's font and group-box style and
// with a 100 ms timer that does nothing; but no model, no bindings, no tooltips and no logic.
// What the order window costs beyond it is what the program adds to a window of that face.

#include "form/windowdescription.h"
#include "view/utils/textposition.h"
#include "view/widgets/designfont.h"
#include "view/widgets/groupboxstyle.h"
#include "view/widgets/infolinklabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

namespace {

using view::textposition::fromUtf8;

QWidget* make(const form::ControlDescription& d, QWidget* parent)
{
    switch (d.kind) {
    case form::Kind::PageControl:
        return new QTabWidget(parent);
    case form::Kind::TabSheet: {
        auto* page = new QWidget;
        auto* tabs = static_cast<QTabWidget*>(parent);
        const int index = tabs->addTab(page, fromUtf8(d.caption));
        // The data page, the designed active page, has its tab hidden before the first frame, as in
        // the order window.
        tabs->setTabVisible(index, d.name != form::window().activePage);
        return page;
    }
    case form::Kind::GroupBox: {
        auto* box = new QGroupBox(fromUtf8(d.caption), parent);
        box->setStyle(view::GroupBoxStyle::instance());
        return box;
    }
    case form::Kind::Label: {
        QLabel* label =
            d.infoLink ? new view::InfoLinkLabel(fromUtf8(d.caption), parent) : new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(fromUtf8(d.caption));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case form::Kind::CheckBox: {
        auto* box = new QCheckBox(fromUtf8(d.caption), parent);
        box->setChecked(d.checked);
        return box;
    }
    case form::Kind::RadioButton: {
        auto* button = new QRadioButton(fromUtf8(d.caption), parent);
        button->setChecked(d.checked);
        return button;
    }
    case form::Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setLineEdit(new QLineEdit(combo));
        for (std::string_view item : d.items)
            combo->addItem(fromUtf8(item));
        combo->setCurrentIndex(d.itemIndex);
        return combo;
    }
    case form::Kind::Edit:
        return new QLineEdit(parent);
    case form::Kind::Button:
        return new QPushButton(fromUtf8(d.caption), parent);
    case form::Kind::Memo:
    case form::Kind::Timer:
        return nullptr;
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const form::WindowDescription& description = form::window();
    QWidget window;
    window.setWindowTitle(fromUtf8(description.caption));
    window.setFont(view::DesignFont::pick(*window.style()));
    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* client = new QWidget;

    QHash<QString, QWidget*> widgets;
    QSize extent;
    for (const form::ControlDescription& d : form::controls()) {
        QWidget* parent = d.parent == description.name ? client : widgets.value(fromUtf8(d.parent));
        QWidget* widget = parent ? make(d, parent) : nullptr;
        if (!widget)
            continue;
        if (d.kind != form::Kind::TabSheet)
            widget->setGeometry(d.left, d.top, d.width, d.height);
        widget->setEnabled(d.enabled);
        if (d.kind != form::Kind::TabSheet && !d.visible)
            widget->hide();
        if (d.bold) {
            QFont bold = widget->font();
            bold.setBold(true);
            widget->setFont(bold);
        }
        if (d.parent == description.name)
            extent = extent.expandedTo(QSize(d.left + d.width, d.top + d.height));
        widgets.insert(fromUtf8(d.name), widget);
    }
    client->resize(extent);
    scroll->setWidget(client);

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [] {});
    timer.start(100);
    const QSize outer(description.width, description.height);
    window.move(description.left, description.top);
    window.resize(outer);
    scroll->resize(outer);
    window.show();
    // With a window frame the inside is smaller than the outer size.
    if (const QSize frame = window.frameGeometry().size() - window.size(); !frame.isNull()) {
        window.resize(outer - frame);
        scroll->resize(outer - frame);
    }
    return QApplication::exec();
}
