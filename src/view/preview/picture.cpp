/*
 * A widget that keeps the last drawing it was given and, on each paint event, hands it with the
 * widget's whole rectangle to PreviewPainter. A drawing equal to the one it holds is ignored and
 * schedules no repaint.
 */
#include "view/preview/picture.h"

#include "view/preview/layout.h"
#include "view/preview/painter.h"

#include <QPainter>

#include <cmath>

namespace view {

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize((PreviewLayout::kCanvas / 2).toSize());
}

bool PreviewPicture::setDrawing(const preview::Drawing& drawing)
{
    if (drawing == m_drawing)
        return false;
    m_drawing = drawing;
    update();
    return true;
}

QSize PreviewPicture::sizeHint() const
{
    return PreviewLayout::kCanvas.toSize();
}

int PreviewPicture::heightForWidth(int width) const
{
    // Keeps the canvas proportions: the height is the width times canvas height over canvas width,
    // rounded to the nearest pixel.
    return static_cast<int>(
        std::lround(width * PreviewLayout::kCanvas.height() / PreviewLayout::kCanvas.width()));
}

void PreviewPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PreviewPainter::paint(painter, rect(), m_drawing);
}

} // namespace view
