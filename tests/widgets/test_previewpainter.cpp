// The preview painted into an image at 100 %, 150 % and 200 %: the pixels that show a choice
// (the dial's colour at its centre ring, the red zone's arc, the pointers' colour) have it.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "preview/drawingof.h"
#include "view/preview/layout.h"
#include "view/preview/painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

using namespace preview;
using view::PreviewLayout;
using view::PreviewPainter;

// Expected colours come from the same rgbOf lookup the painter's model values go through.
QColor shade(Colour colour)
{
    const Rgb rgb = rgbOf(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

class Picture {
public:
    // The image is the canvas times the scale in device pixels and is given that device pixel
    // ratio, so painting and the layout both work in unscaled canvas units.
    Picture(const Drawing& drawing, double scale)
        : m_image((PreviewLayout::kCanvas * scale).toSize(), QImage::Format_ARGB32_Premultiplied),
          m_layout(PreviewLayout::fittedInto(QRectF(QPointF(), PreviewLayout::kCanvas)))
    {
        m_image.setDevicePixelRatio(scale);
        // The magenta background makes unpainted pixels stand apart from every expected colour.
        m_image.fill(Qt::magenta);
        QPainter painter(&m_image);
        PreviewPainter::paint(painter, QRectF(QPointF(), PreviewLayout::kCanvas), drawing);
    }

    // The colour at `fraction` of the radius out from a gauge's centre, `angle` degrees clockwise
    // from 12 o'clock.
    QColor at(bool speedometer, double angle, double fraction) const
    {
        const QPointF centre = speedometer ? m_layout.speedometerCentre() : m_layout.revCounterCentre();
        // Layout points are in canvas units; multiplying by the device pixel ratio gives the
        // pixel, so a point at (100, 50) is read at (150, 75) for scale 1.5.
        const QPointF point = m_layout.at(centre, angle, fraction) * m_image.devicePixelRatio();
        return m_image.pixelColor(point.toPoint());
    }
    QColor displayCentre() const
    {
        // Left of the digits, which stand in the middle.
        const QRectF display = m_layout.display();
        // The sample lies six canvas units in from the display's left edge, at its vertical
        // centre.
        const QPointF point(display.left() + 6, display.center().y());
        return m_image.pixelColor((point * m_image.devicePixelRatio()).toPoint());
    }

private:
    QImage m_image;
    PreviewLayout m_layout;
};

bool near(const QColor& a, const QColor& b)
{
    // A tolerance of 3 per channel absorbs antialiasing and rounding; alpha is not compared.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

QString text(const QColor& colour)
{
    // A hex name such as #rrggbb, used only in failure messages.
    return colour.name();
}

} // namespace

class PreviewPainterTest : public QObject {
    Q_OBJECT

    // The drawing of the window after `steps`.
    static Drawing orderedAs(const std::function<void(TForm1&)>& steps)
    {
        // Each call gets a fresh model on its own fake platform, so rows do not share state; the
        // same three picks start every order before the steps run.
        FakePlatform p;
        TForm1 form(p.platform);
        form.ComboBox1.userPick(0);
        form.ComboBox2.userPick(2);
        form.ComboBox3.userPick(2);
        steps(form);
        // The drawing is taken only after two ticks of the fake ticker, so whatever the model does
        // on a tick is included.
        p.ticker.tick(2);
        return drawingOf(form);
    }

private slots:
    void choicesShowInTheirPixels_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("order");
        const char* orders[] = {"white dial", "transillumination with red pointers",
                                "golf 4 pointers in blue"};
        // Nine rows, each of the three orders at each of the three scales, named like "white dial
        // at 1.5".
        for (const double scale : {1.0, 1.5, 2.0}) {
            for (int order = 0; order < 3; ++order)
                QTest::addRow("%s at %g", orders[order], scale) << scale << order;
        }
    }

    void choicesShowInTheirPixels()
    {
        QFETCH(double, scale);
        QFETCH(int, order);
        // Indexed by the row's order number, in step with the row names and with the dial colours
        // and pointer kinds below.
        const std::function<void(TForm1&)> steps[] = {
            [](TForm1& f) { f.ComboBox11.userPick(1); },
            [](TForm1& f) {
                f.RadioButton3.userClick();
                f.RadioButton2.userClick();
                f.ComboBox6.userPick(0);
                f.CheckBox8.userClick();
            },
            [](TForm1& f) {
                f.RadioButton3.userClick();
                f.RadioButton1.userClick();
                f.ComboBox6.userPick(3);
                f.CheckBox3.userClick();
                f.ComboBox9.userPick(1);
            },
        };
        // The expected dial colour per order: white for the first, black for the other two.
        const QColor dial[] = {shade(Colour::Weiss), shade(Colour::Schwarz), shade(Colour::Schwarz)};
        const Drawing d = orderedAs(steps[order]);
        const PointerKind pointers[] = {PointerKind::Original, PointerKind::Red, PointerKind::Golf4};
        // The pointer kind is checked first, so a wrong order fails here rather than as a pixel
        // mismatch.
        QCOMPARE(d.pointers.kind, pointers[order]);
        const Picture picture(d, scale);

        for (const bool speedometer : {true, false}) {
            // Each gauge is sampled along its own pointer's angle.
            const Scale& gauge = speedometer ? d.speedometer : d.revCounter;
            const double pointerAngle =
                gauge.angleOf(speedometer ? d.pointers.speed : d.pointers.revolutions);
            // The dial's centre ring, a quarter turn away from the pointer.
            const QColor ring = picture.at(speedometer, pointerAngle + 90, 0.22);
            QVERIFY2(near(ring, dial[order]), qPrintable(text(ring)));
            // Halfway out along the pointer's angle, the sample must land on the pointer itself.
            const QColor body = picture.at(speedometer, pointerAngle, 0.5);
            QVERIFY2(near(body, PreviewPainter::pointerColour(d.pointers)), qPrintable(text(body)));
        }

        // The red zone from 6000 to 7000 U/Min, and no red outside it on the same ring.
        const double zoneMiddle = d.revCounter.angleOf(6500);
        // The sample radius is the midpoint between the zone's inner and outer radii, so it lies
        // on the zone's ring.
        const double redRing = (PreviewPainter::kRedZoneInner + PreviewPainter::kRedZoneOuter) / 2;
        const QColor zone = picture.at(false, zoneMiddle, redRing);
        QVERIFY2(near(zone, PreviewPainter::redZoneColour()), qPrintable(text(zone)));
        // 2750 lies well below the zone, so on the same ring this sample must not be red.
        const QColor beforeZone = picture.at(false, d.revCounter.angleOf(2750), redRing);
        QVERIFY2(!near(beforeZone, PreviewPainter::redZoneColour()), qPrintable(text(beforeZone)));
    }

    // Normal lighting shines from the rim in its colour; the centre keeps the dial's.
    void normalLightingShinesFromTheRim()
    {
        const Drawing d = orderedAs([](TForm1& f) {
            f.RadioButton3.userClick();
            f.RadioButton1.userClick();
            f.ComboBox6.userPick(0);
        });
        const Picture picture(d, 1);
        // The direction opposite the pointer, so the centre sample below is not covered by it.
        const double away = d.speedometer.angleOf(d.pointers.speed) + 180;
        // The sample lies just inside the dial's rim, half a turn from the zero angle.
        const QColor rim =
            picture.at(true, d.speedometer.zeroAngle + 180, PreviewPainter::kDialRadius - 0.02);
        // The rim is checked only by its blue channel exceeding red by more than 60, not against
        // an exact colour.
        QVERIFY2(rim.blue() > rim.red() + 60, qPrintable(text(rim)));
        QVERIFY(near(picture.at(true, away + 90, 0.22), shade(Colour::Schwarz)));
    }

    void displayShowsItsBackgroundWhenThereIsOne()
    {
        const Drawing d = orderedAs([](TForm1& f) {
            f.RadioButton3.userClick();
            f.CheckBox1.userClick();
            f.ComboBox7.userPick(1);
        });
        // With these picks the order has a display, and its background samples as blue at 150 %.
        QVERIFY(d.display);
        QVERIFY(near(Picture(d, 1.5).displayCentre(), shade(Colour::Blau)));

        const Drawing without = orderedAs([](TForm1&) {});
        QVERIFY(!without.display);
        // Without a display, the same point must not be white.
        QVERIFY(!near(Picture(without, 1.5).displayCentre(), shade(Colour::Weiss)));
    }
};

QTEST_MAIN(PreviewPainterTest)
#include "test_previewpainter.moc"
