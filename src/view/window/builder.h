#pragma once

// Builds the order window from its description: one binding per control the user sees, of the
// kind the control's kind calls for, which makes its widget; each widget named after its
// control, at its designed place and size, in the designed font, with the radio groups, the
// labels that name the controls and the designed tab order. It writes no state of its own; the
// bindings write the model's state into the widgets afterwards.

#include "view/bindings/bindings.h"

#include <QHash>
#include <QString>

class QFont;
class QWidget;
class TForm1;

namespace view {

// Every built widget by control name, the window itself under its own name.
using WidgetMap = QHash<QString, QWidget*>;

class WindowBuilder {
public:
    // The window's own controls are placed on `client`, a widget inside the window.
    static WidgetMap build(TForm1& model, QWidget& window, QWidget& client, const QFont& font,
                           Bindings& bindings);
};

} // namespace view
