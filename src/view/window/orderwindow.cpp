#include "view/window/orderwindow.h"

#include "form/tform1.h"
#include "form/windowdescription.h"
#include "view/utils/geometry.h"
#include "view/widgets/designfont.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

namespace view {

namespace {

// The room the window's own controls take, from the window's corner.
QSize contentExtent()
{
    int width = 0;
    int height = 0;
    for (const form::ControlDescription& control : form::controls()) {
        if (control.parent == form::window().name) {
            width = std::max(width, control.left + control.width);
            height = std::max(height, control.top + control.height);
        }
    }
    return {width, height};
}

} // namespace

OrderWindow::OrderWindow(TForm1& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_scroll(new QScrollArea(this)), m_client(new QWidget),
      m_widgets(WindowBuilder::build(model, *this, *m_client, DesignFont::pick(*style()), m_bindings)),
      m_toolTips(model, m_widgets), m_announcer(model, *this),
      m_preview(model, *this, *m_bindings.of(model.GroupBox7)->widget()), m_sheet(model, *this)
{
    connect(&m_preview, &PreviewOpener::printRequested, &m_sheet, &SheetActions::print);
    connect(&m_preview, &PreviewOpener::saveRequested, &m_sheet, &SheetActions::saveAsPdf);
    // Where the window has its designed size the area shows no frame and no scroll bar, and the
    // controls lie where they would lie on the window itself.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_client->resize(contentExtent());
    m_scroll->setWidget(m_client);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { scrollIntoView(now); });

    m_bindings.mirrorAll();
    m_toolTips.refresh();
    // The widgets first, so that the tooltips and the announcements speak of what is shown.
    m_model.addListener(m_bindings);
    m_model.addListener(m_toolTips);
    m_model.addListener(m_announcer);
    m_model.addListener(m_preview);
    const form::WindowDescription& window = form::window();
    move(window.left, window.top);
    resize(window.width, window.height);
}

OrderWindow::~OrderWindow()
{
    m_model.removeListener(m_preview);
    m_model.removeListener(m_announcer);
    m_model.removeListener(m_toolTips);
    m_model.removeListener(m_bindings);
    // Closing the window in QWidget's destructor moves the focus, after this part is gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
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
    m_scroll->setGeometry(rect());
    fitFrame();
}

void OrderWindow::scrollIntoView(QWidget* focused)
{
    if (focused && m_client->isAncestorOf(focused))
        m_scroll->ensureWidgetVisible(focused);
}

void OrderWindow::fitFrame()
{
    if (!isVisible())
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Only when the frame changes, so a size and place the user chose stay.
    if (frame == m_fittedFrame)
        return;
    m_fittedFrame = frame;

    const form::WindowDescription& window = form::window();
    const QSize content = contentExtent();
    QSize client(std::max(content.width(), window.width - frame.left() - frame.right()),
                 std::max(content.height(), window.height - frame.top() - frame.bottom()));
    QRect placed(outer.topLeft(), client.grownBy(frame));
    const QRect available = screen() ? screen()->availableGeometry() : QRect();
    if (available.isEmpty() || available.contains(placed)) {
        resize(client);
        return;
    }

    // A scroll bar takes room from the other direction; the window grows by it where it can.
    const QSize room = available.size().shrunkBy(frame);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    if (content.height() > room.height())
        client.rwidth() += bar;
    if (content.width() > room.width())
        client.rheight() += bar;
    client = client.boundedTo(room);
    placed = movedInto(QRect(placed.topLeft(), client.grownBy(frame)), available);
    setGeometry(placed.marginsRemoved(frame));
}

} // namespace view
