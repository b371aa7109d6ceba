#include "view/preview/painter.h"

#include "view/preview/layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace view {

namespace {

using preview::Colour;
using preview::Drawing;
using preview::Lighting;
using preview::PointerKind;
using preview::Scale;

QColor colourOf(Colour colour, int alpha = 255)
{
    const preview::Rgb rgb = preview::rgbOf(colour);
    return QColor(rgb.red, rgb.green, rgb.blue, alpha);
}

const QColor kUvGlow(150, 60, 255, 120);
const QColor kHousing(52, 53, 58);
const QColor kBezel(150, 152, 158);
const QColor kOutline(40, 40, 44);

// An arc of the ring between `inner` and `outer` (fractions of the radius), from `from` to `to`
// degrees clockwise from 12 o'clock, or anticlockwise when `to` is smaller.
QPainterPath ringArc(const PreviewLayout& layout, const QPointF& centre, double from, double to, double inner,
                     double outer)
{
    const double r = layout.radius();
    const QRectF outerRect(centre - QPointF(outer * r, outer * r), QSizeF(2 * outer * r, 2 * outer * r));
    const QRectF innerRect(centre - QPointF(inner * r, inner * r), QSizeF(2 * inner * r, 2 * inner * r));
    // Qt counts anticlockwise from 3 o'clock.
    const double start = 90 - from;
    const double span = -(to - from);
    QPainterPath path;
    path.arcMoveTo(outerRect, start);
    path.arcTo(outerRect, start, span);
    path.arcTo(innerRect, start + span, -span);
    path.closeSubpath();
    return path;
}

// The scale's angle from `from` to `to`, unwrapped so it runs the scale's way.
double sweptTo(const Scale& scale, int from, int to)
{
    return scale.angleOf(from) + scale.sweep * (to - from) / (scale.end - scale.start);
}

void paintTicks(QPainter& painter, const PreviewLayout& layout, const QPointF& centre, const Scale& scale,
                const QColor& colour, bool glowing)
{
    const double r = layout.radius();
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.105 * r))));
    font.setBold(true);
    painter.setFont(font);
    const auto ticks = scale.ticks();
    // Where two figures stand side by side (at the top or bottom of the dial, depending on its
    // position and direction) the widest of them leaves a clear gap to the next.
    if (scale.end > scale.start && scale.majorStep > 0) {
        const QFontMetricsF metrics(font, painter.device());
        double widest = 0;
        for (const preview::Tick& tick : ticks) {
            if (tick.major)
                widest = std::max(widest, metrics.horizontalAdvance(QString::number(tick.figure)));
        }
        const double step = std::abs(scale.sweep) * scale.majorStep / (scale.end - scale.start);
        const double apart = 2 * 0.62 * r * std::sin(step / 2 * std::numbers::pi / 180);
        const double room = apart - 0.05 * r;
        if (widest > room && widest > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * std::max(0.7, room / widest))));
            painter.setFont(font);
        }
    }
    // A glow first, wide and faint, then the marks themselves.
    for (const bool halo : {true, false}) {
        if (halo && !glowing)
            continue;
        QColor ink = colour;
        if (halo)
            ink.setAlpha(90);
        for (const preview::Tick& tick : ticks) {
            const double inner = tick.major ? 0.76 : 0.82;
            const double width = (tick.major ? 0.025 : 0.012) * r + (halo ? 0.03 * r : 0);
            painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(layout.at(centre, tick.angle, inner),
                             layout.at(centre, tick.angle, PreviewPainter::kTickOuter));
            if (!tick.major || halo)
                continue;
            // Each figure keeps the same clearance from its tick whichever way it stands: at the
            // top and bottom of a dial, where figures stand side by side, they move out by their
            // height only, not by their width, and so do not crowd each other.
            const QString figure = QString::number(tick.figure);
            const QFontMetricsF metrics(painter.font(), painter.device());
            const QSizeF extent(metrics.horizontalAdvance(figure), metrics.capHeight());
            const double radians = tick.angle * std::numbers::pi / 180;
            const double halfDepth = (extent.width() * std::abs(std::sin(radians)) +
                                      extent.height() * std::abs(std::cos(radians))) /
                                     2 / r;
            const double fraction = PreviewPainter::kFigureInner - halfDepth;
            const QPointF at = layout.at(centre, tick.angle, fraction);
            const QRectF box(at - QPointF(0.2 * r, 0.1 * r), QSizeF(0.4 * r, 0.2 * r));
            painter.drawText(box, Qt::AlignCenter, figure);
        }
    }
}

void paintPointer(QPainter& painter, const PreviewLayout& layout, const QPointF& centre, double angle,
                  const preview::Pointers& pointers)
{
    const double r = layout.radius();
    const QPointF tail = layout.at(centre, angle, -0.15);
    const QPointF tip = layout.at(centre, angle, PreviewPainter::kPointerLength);
    const QColor body = PreviewPainter::pointerColour(pointers);
    if (pointers.uvGlow) {
        painter.setPen(QPen(kUvGlow, 0.1 * r, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(tail, tip);
    }
    // Golf 4 pointers are lit themselves.
    if (pointers.kind == PointerKind::Golf4) {
        QColor glow = body;
        glow.setAlpha(110);
        painter.setPen(QPen(glow, 0.075 * r, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(tail, tip);
    }
    painter.setPen(QPen(kOutline, 0.04 * r, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tail, tip);
    painter.setPen(QPen(body, 0.028 * r, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tail, tip);
    if (pointers.ledTip) {
        const QPointF led = layout.at(centre, angle, PreviewPainter::kPointerLength - 0.04);
        QRadialGradient shine(led, 0.07 * r);
        shine.setColorAt(0, colourOf(*pointers.ledTip));
        shine.setColorAt(0.45, colourOf(*pointers.ledTip));
        shine.setColorAt(1, colourOf(*pointers.ledTip, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shine);
        painter.drawEllipse(led, 0.07 * r, 0.07 * r);
    }
    painter.setPen(QPen(kBezel, 0.012 * r));
    painter.setBrush(kOutline);
    painter.drawEllipse(centre, PreviewPainter::kHubRadius * r, PreviewPainter::kHubRadius * r);
}

void paintDisplay(QPainter& painter, const PreviewLayout& layout, const preview::Display& display)
{
    const QRectF area = layout.display();
    painter.setPen(QPen(kBezel, 2 * layout.scale()));
    painter.setBrush(colourOf(display.background));
    painter.drawRoundedRect(area, 4 * layout.scale(), 4 * layout.scale());
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(area.height() * 0.45))));
    font.setBold(false);
    font.setStyleHint(QFont::Monospace);
    painter.setFont(font);
    painter.setPen(colourOf(display.digits));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("12:30  21°C"));
}

} // namespace

QColor PreviewPainter::pointerColour(const preview::Pointers& pointers)
{
    return pointers.kind == PointerKind::Original ? QColor(255, 120, 20) : colourOf(pointers.colour);
}

void PreviewPainter::paint(QPainter& painter, const QRectF& area, const Drawing& drawing)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const PreviewLayout layout = PreviewLayout::fittedInto(area);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHousing);
    painter.drawRoundedRect(layout.canvas(), 24 * layout.scale(), 24 * layout.scale());
    paintGauge(painter, layout, true, drawing);
    paintGauge(painter, layout, false, drawing);
    if (drawing.display)
        paintDisplay(painter, layout, *drawing.display);
    painter.restore();
}

void PreviewPainter::paintGauge(QPainter& painter, const PreviewLayout& layout, bool speedometer,
                                const Drawing& drawing)
{
    const QPointF centre = speedometer ? layout.speedometerCentre() : layout.revCounterCentre();
    const Scale& scale = speedometer ? drawing.speedometer : drawing.revCounter;
    const double r = layout.radius();

    painter.setPen(Qt::NoPen);
    painter.setBrush(kBezel);
    painter.drawEllipse(centre, r, r);
    painter.setBrush(colourOf(drawing.dial));
    painter.drawEllipse(centre, kDialRadius * r, kDialRadius * r);

    // Normal lighting shines in from the rim and fades before the centre. Rings of flat colour
    // rather than a gradient: a PDF keeps the transparency of a fill, not that of a gradient.
    if (drawing.lighting == Lighting::Normal) {
        constexpr int kRings = 24;
        constexpr double kFrom = 0.6;
        for (int ring = 0; ring < kRings; ++ring) {
            const double inner = kFrom + (1 - kFrom) * ring / kRings;
            const double outer = kFrom + (1 - kFrom) * (ring + 1) / kRings;
            const double middle = (inner + outer) / 2;
            // 0 at 0.6, 90 at 0.85, 200 at the rim, as the light falls off.
            const double alpha =
                middle < 0.85 ? 90 * (middle - 0.6) / 0.25 : 90 + 110 * (middle - 0.85) / 0.15;
            QPainterPath band;
            band.setFillRule(Qt::OddEvenFill);
            band.addEllipse(centre, outer * kDialRadius * r, outer * kDialRadius * r);
            band.addEllipse(centre, inner * kDialRadius * r, inner * kDialRadius * r);
            painter.setBrush(colourOf(drawing.light, static_cast<int>(std::lround(alpha))));
            painter.drawPath(band);
        }
    }

    if (!speedometer && drawing.redZone) {
        painter.setBrush(PreviewPainter::redZoneColour());
        painter.drawPath(ringArc(layout, centre, scale.angleOf(drawing.redZone->from),
                                 sweptTo(scale, drawing.redZone->from, drawing.redZone->to), kRedZoneInner,
                                 kRedZoneOuter));
    }

    const QColor figures = colourOf(drawing.figures);
    paintTicks(painter, layout, centre, scale, figures, drawing.lighting == Lighting::Transillumination);

    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.09 * r))));
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(figures);
    // The unit stands in the gap of the scale, wherever the dial position turned it.
    const QPointF unitCentre = layout.at(centre, scale.zeroAngle + scale.sweep / 2 + 180, 0.43);
    const QRectF unit(unitCentre - QPointF(0.4 * r, 0.07 * r), QSizeF(0.8 * r, 0.14 * r));
    painter.drawText(unit, Qt::AlignCenter,
                     speedometer ? QStringLiteral("km/h") : QStringLiteral("1/min x 1000"));

    const double pointerAngle =
        speedometer ? scale.angleOf(drawing.pointers.speed) : scale.angleOf(drawing.pointers.revolutions);
    paintPointer(painter, layout, centre, pointerAngle, drawing.pointers);
}

} // namespace view
