/*
 * Opens the order's preview window from the link and from F2. The window is created as a child of
 * the order window whenever none exists, and it is placed beside the order window only then. The
 * preview's print and save buttons are passed on as this object's own signals. While the preview
 * is shown, each control change makes it follow the model again.
 */
#include "view/window/previewopener.h"

#include "view/preview/placement.h"
#include "view/preview/window.h"
#include "view/widgets/infolinklabel.h"

#include <QScreen>
#include <QShortcut>

namespace view {

PreviewOpener::PreviewOpener(const TForm1& model, QWidget& orderWindow, QWidget& dialsGroup)
    : m_model(model), m_orderWindow(orderWindow),
      m_link(new InfoLinkLabel(QStringLiteral("Vorschau"), &dialsGroup))
{
    m_link->setObjectName(QStringLiteral("VorschauLink"));
    m_link->setFocusPolicy(Qt::NoFocus);
    m_link->setAccessibleDescription(QStringLiteral("Bild des Tachos, wie er bestellt ist, öffnen (F2)"));
    m_link->setToolTip(QStringLiteral("Bild des Tachos, wie er bestellt ist (F2)"));
    m_link->move(kLinkLeft, kLinkTop);
    m_link->resize(m_link->sizeHint());
    connect(m_link, &InfoLinkLabel::activated, this, &PreviewOpener::open);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F2), &orderWindow);
    connect(key, &QShortcut::activated, this, &PreviewOpener::open);
}

void PreviewOpener::open()
{
    // An open preview is only brought to the front, because controlChanged already keeps it
    // current.
    if (m_window && m_window->isVisible()) {
        m_window->raise();
        return;
    }
    const bool first = !m_window;
    if (first) {
        m_window = new PreviewWindow(&m_orderWindow);
        connect(m_window, &PreviewWindow::printRequested, this, &PreviewOpener::printRequested);
        connect(m_window, &PreviewWindow::saveRequested, this, &PreviewOpener::saveRequested);
    }
    // The preview catches up before it is shown, since controlChanged skips a hidden preview; a
    // reopened window would otherwise show the order as it stood when it was closed.
    m_window->follow(m_model);
    if (first) {
        // The preview's frame is not known before it is shown; the order window's is alike.
        const QRect order = m_orderWindow.frameGeometry();
        // These are the order window's frame margins, taken as in fitFrame: an outer left of 92
        // and an inner left of 100 give a left margin of 8. The size hint is grown by them so that
        // previewPlace works on outer rectangles.
        const QMargins frame(m_orderWindow.geometry().left() - order.left(),
                             m_orderWindow.geometry().top() - order.top(),
                             order.right() - m_orderWindow.geometry().right(),
                             order.bottom() - m_orderWindow.geometry().bottom());
        const QSize size = m_window->sizeHint().grownBy(frame);
        const QScreen* screen = m_orderWindow.screen();
        const QRect place = previewPlace(order, size, screen ? screen->availableGeometry() : QRect());
        m_window->setGeometry(place.marginsRemoved(frame));
    }
    // The order window keeps the keyboard, also where the platform activates what it shows.
    const bool orderActive = m_orderWindow.isActiveWindow();
    m_window->show();
    m_window->raise();
    if (orderActive)
        m_orderWindow.activateWindow();
}

void PreviewOpener::controlChanged(const form::Control& /*control*/, form::Properties /*changed*/)
{
    if (m_window && m_window->isVisible())
        m_window->follow(m_model);
}

} // namespace view
