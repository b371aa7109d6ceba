#pragma once

// Builds the real widgets of the order window from its description: one widget per control the
// user sees, named after the control, at its designed place and size, in the designed font and
// tab order, with the radio groups, the accessible names and link descriptions. It writes no
// state of its own; the mirror writes the model's state into the widgets afterwards.

#include <QHash>
#include <QString>

class QFont;
class QWidget;

namespace form {
struct ControlDescription;
}

namespace view {

// Every built widget by control name, the window itself under its own name.
using WidgetMap = QHash<QString, QWidget*>;

class WindowBuilder {
public:
    // The window's own controls are placed on `client`, a widget inside the window.
    static WidgetMap build(QWidget& window, QWidget& client, const QFont& font);

private:
    static QWidget* create(const form::ControlDescription& control, QWidget* parent);
    static void groupRadioButtons(const WidgetMap& widgets);
    static void connectCaptionLabels(const WidgetMap& widgets);
    static void describeInfoLinks(const WidgetMap& widgets);
    static void setTabOrder(const WidgetMap& widgets);
};

} // namespace view
