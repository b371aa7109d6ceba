#pragma once

// The order window on screen: the widgets built from the description with the bindings that
// keep them in step with the model and hand user input to it, the tooltips that explain it, and
// what a screen reader is told. Here they are put together and listen to the model, all in one
// place. It runs FormActivate when it is first shown and keeps its designed outer
// size and place wherever the screen has room for them. On a smaller screen it takes the room
// there is, lies on the screen, and its controls scroll, the focused one always into view.

#include "view/bindings/bindings.h"
#include "view/window/announcer.h"
#include "view/window/builder.h"
#include "view/window/previewopener.h"
#include "view/window/sheetactions.h"
#include "view/window/tooltipmirror.h"

#include <QMargins>
#include <QWidget>

class QScrollArea;
class TForm1;

namespace view {

class OrderWindow : public QWidget {
    Q_OBJECT
public:
    explicit OrderWindow(TForm1& model, QWidget* parent = nullptr);
    ~OrderWindow() override;

    QWidget* widget(const QString& controlName) const { return m_widgets.value(controlName); }
    // The widget of a control, or null for a control without a face.
    QWidget* widget(const form::Control& control) const
    {
        const ControlBinding* shown = m_bindings.of(control);
        return shown ? shown->widget() : nullptr;
    }
    // The binding of a control, or null for a control without a face.
    const ControlBinding* binding(const form::Control& control) const { return m_bindings.of(control); }
    // What a screen reader is told of changes it would not notice at the focus.
    const Announcer& announcer() const { return m_announcer; }
    PreviewOpener& preview() { return m_preview; }
    SheetActions& sheet() { return m_sheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The outer size is the designed one, frame included, once the frame is known; the inside
    // never gets smaller than the page control, unless the screen's free area is smaller.
    void fitFrame();
    void scrollIntoView(QWidget* focused);

    TForm1& m_model;
    QScrollArea* m_scroll;
    QWidget* m_client;
    Bindings m_bindings;
    WidgetMap m_widgets;
    ToolTipMirror m_toolTips;
    Announcer m_announcer;
    PreviewOpener m_preview;
    SheetActions m_sheet;
    bool m_activated = false;
    QMargins m_fittedFrame{-1, -1, -1, -1};
};

} // namespace view
