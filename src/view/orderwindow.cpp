/*
 * Hosts the order form. It builds the widgets with the style's design font, and gives the widget
 * map to the mirror, the forwarder and the tool tips. The constructor syncs the model into the
 * widgets and registers the tool tips as the model's listener. It then places the window at the
 * designed position and size. On the first show it runs the model's FormActivate once. On each
 * show, move or resize it refits the client area to the platform's frame.
 */
#include "orderwindow.h"

#include "designfont.h"
#include "tform1.h"
#include "windowdescription.h"

#include <QShowEvent>

#include <algorithm>

namespace view {

OrderWindow::OrderWindow(TForm1& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_widgets(WindowBuilder::build(*this, DesignFont::pick(*style()))),
      m_mirror(model, m_widgets), m_forwarder(model, m_widgets, m_mirror),
      m_toolTips(model, m_widgets, m_mirror)
{
    m_mirror.syncAll();
    m_toolTips.refresh();
    // The destructor clears this listener, so the model is not left pointing at the destroyed tool
    // tips.
    m_model.setListener(&m_toolTips);
    const form::WindowDescription& window = form::window();
    move(window.left, window.top);
    resize(window.width, window.height);
}

OrderWindow::~OrderWindow()
{
    m_model.setListener(nullptr);
}

void OrderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        // Before the first frame is painted, so the data page's tab never shows.
        m_model.FormActivate(nullptr);
    }
    fitFrame();
}

void OrderWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitFrame();
}

void OrderWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitFrame();
}

void OrderWindow::fitFrame()
{
    if (!isVisible())
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Frame thicknesses per side; an outer left of 100 and an inner left of 108 give a left margin
    // of 8.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Only when the frame changes, so a size the user chose stays.
    if (frame == m_fittedFrame)
        return;
    m_fittedFrame = frame;

    // The extent reached by the top-level controls; the client area never shrinks below it.
    int contentWidth = 0;
    int contentHeight = 0;
    for (const form::ControlDescription& control : form::controls()) {
        if (control.parent == form::window().name) {
            contentWidth = std::max(contentWidth, control.left + control.width);
            contentHeight = std::max(contentHeight, control.top + control.height);
        }
    }
    const form::WindowDescription& window = form::window();
    // The designed size counts the frame: a designed width of 600 with 8-pixel sides gives 584,
    // unless a control reaches further.
    resize(std::max(contentWidth, window.width - frame.left() - frame.right()),
           std::max(contentHeight, window.height - frame.top() - frame.bottom()));
}

} // namespace view
