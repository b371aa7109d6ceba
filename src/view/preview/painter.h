#pragma once

// Paints a preview drawing: housing, dials, scales, red zone, lighting, pointers and display,
// all as vector paths, so it stays sharp at any size and screen scale. It decides only how
// things look; what is there comes from the drawing.

#include "preview/drawing.h"

#include <QColor>

class QPainter;
class QRectF;

namespace view {

class PreviewLayout;

class PreviewPainter {
public:
    // Fractions of a gauge's radius.
    static constexpr double kDialRadius = 0.94;
    static constexpr double kTickOuter = 0.88;
    static constexpr double kRedZoneInner = 0.89;
    static constexpr double kRedZoneOuter = 0.94;
    // Where the figures end towards the ticks: clear of the major ticks' inner end at 0.76.
    static constexpr double kFigureInner = 0.72;
    static constexpr double kHubRadius = 0.08;
    static constexpr double kPointerLength = 0.82;

    static void paint(QPainter& painter, const QRectF& area, const preview::Drawing& drawing);

    // The body of the pointers: original ones are the usual orange, the others their colour.
    static QColor pointerColour(const preview::Pointers& pointers);
    static QColor redZoneColour() { return {220, 20, 20}; }

private:
    static void paintGauge(QPainter& painter, const PreviewLayout& layout, bool speedometer,
                           const preview::Drawing& drawing);
};

} // namespace view
