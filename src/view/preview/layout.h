#pragma once

// Where the parts of the preview lie: the two gauges side by side, the speedometer on the left,
// and the multi-function display between them below. The picture is laid out on a canvas of
// fixed proportions, fitted into whatever area it is given, so it is drawn with vectors at any
// size and any screen scale.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace view {

class PreviewLayout {
public:
    static constexpr QSizeF kCanvas{560, 320};

    // The canvas at the largest size that fits `area`, centred in it.
    static PreviewLayout fittedInto(const QRectF& area);

    // The canvas scaled to the picture's size; 1 at the canvas's own size.
    double scale() const { return m_scale; }
    QRectF canvas() const { return m_canvas; }
    QPointF speedometerCentre() const { return mapped({145, 150}); }
    QPointF revCounterCentre() const { return mapped({415, 150}); }
    double radius() const { return 125 * m_scale; }
    QRectF display() const { return {mapped({225, 256}), QSizeF(110, 38) * m_scale}; }

    // The point at `angle` degrees clockwise from 12 o'clock, `fraction` of the radius out from
    // `centre`.
    QPointF at(const QPointF& centre, double angle, double fraction) const;

private:
    QPointF mapped(const QPointF& point) const { return m_canvas.topLeft() + point * m_scale; }

    QRectF m_canvas;
    double m_scale = 1;
};

} // namespace view
