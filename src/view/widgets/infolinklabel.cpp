#include "view/widgets/infolinklabel.h"

#include "view/widgets/infolinkaccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace view {

InfoLinkLabel::InfoLinkLabel(const QString& caption, QWidget* parent) : QLabel(parent)
{
    InfoLinkAccessible::install();
    setTextFormat(Qt::PlainText);
    setText(caption);
    setForegroundRole(QPalette::Highlight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void InfoLinkLabel::activate()
{
    emit activated();
}

void InfoLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && activeArea().contains(event->position().toPoint())) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void InfoLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // Like a button: letting go outside the link takes the click back.
        if (activeArea().contains(event->position().toPoint()))
            activate();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void InfoLinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            // A key held down opens the page once, not once per repeat. A repeat of a key this
            // link has not seen pressed since it took the focus counts as a press: under wine the
            // Return that closed a message box stays down for the next window.
            if (!event->isAutoRepeat() || !m_pressedKeys.contains(event->key()))
                activate();
            m_pressedKeys.insert(event->key());
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void InfoLinkLabel::focusInEvent(QFocusEvent* event)
{
    m_pressedKeys.clear();
    QLabel::focusInEvent(event);
}

void InfoLinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace view
