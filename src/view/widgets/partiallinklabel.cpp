/*
 * Makes a label whose caption only begins with a link. The constructor undoes the info link's
 * underline, highlight colour and hand cursor. paintEvent then draws the link part underlined in
 * the highlight colour, and the rest plain beside it. activeArea narrows clicks, the hand cursor
 * and the focus frame to the link's width. Key handling and activation come unchanged from
 * InfoLinkLabel.
 */
#include "view/widgets/partiallinklabel.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace view {

PartialLinkLabel::PartialLinkLabel(const QString& caption, const QString& link, QWidget* parent)
    : InfoLinkLabel(caption, parent), m_link(link)
{
    // The link draws itself underlined in the highlight colour; the label is plain text.
    QFont plain = font();
    plain.setUnderline(false);
    setFont(plain);
    setForegroundRole(QPalette::WindowText);
    unsetCursor();
    // Mouse tracking delivers moves with no button held, so the cursor can change as the pointer
    // crosses the link's edge.
    setMouseTracking(true);
}

QString PartialLinkLabel::link() const
{
    // If the caption was changed and no longer starts with the link, nothing is drawn as a link
    // and the active area is zero wide.
    return text().startsWith(m_link) ? m_link : QString();
}

QFont PartialLinkLabel::linkFont() const
{
    QFont underlined = font();
    underlined.setUnderline(true);
    return underlined;
}

QRect PartialLinkLabel::activeArea() const
{
    const QRect area = contentsRect();
    const QFontMetrics metrics(linkFont());
    // Measured in the underlined font the link is drawn in, and never taller than the contents.
    return {area.topLeft(),
            QSize(metrics.horizontalAdvance(link()), std::min(area.height(), metrics.height()))};
}

void PartialLinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (activeArea().contains(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    InfoLinkLabel::mouseMoveEvent(event);
}

// QLabel's own painting is not called, so the caption is not drawn twice.
void PartialLinkLabel::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    const QRect area = contentsRect();
    const QString linked = link();
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    painter.setFont(linkFont());
    painter.drawItemText(area, alignment, palette(), isEnabled(), linked, QPalette::Highlight);
    // The plain rest starts where the link ends: a link 40 px wide puts it 40 px right of the
    // contents' left edge.
    const int linkWidth = painter.fontMetrics().horizontalAdvance(linked);
    painter.setFont(font());
    painter.drawItemText(area.adjusted(linkWidth, 0, 0, 0), alignment, palette(), isEnabled(),
                         text().mid(linked.size()), QPalette::WindowText);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The focus frame surrounds only the link.
    option.rect = activeArea();
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace view
