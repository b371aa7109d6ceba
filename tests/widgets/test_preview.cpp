// The preview window beside the order window: F2 and the "Vorschau" link open one preview, it
// follows the order, repaints only what changed, and the order window keeps its layout.

#include "preview/drawingof.h"
#include "testwindow.h"
#include "view/preview/picture.h"
#include "view/preview/placement.h"
#include "view/preview/window.h"
#include "view/widgets/infolinklabel.h"

#include <QAccessible>
#include <QScreen>

namespace {

// Counts the paint events of one window and its widgets.
class PaintCounter : public QObject {
public:
    // Filters events at application level so that paints of child widgets reach it as well; the
    // destructor removes the filter when the counter leaves scope.
    explicit PaintCounter(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only paint events of widgets count, and the isWidgetType check is what makes the
        // static_cast below valid.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A paint counts for the window itself or any descendant of it; paints of the order
            // window and other top-level windows are ignored.
            if (widget == &m_window || m_window.isAncestorOf(widget))
                ++paints;
        }
        // Returning false lets every event go on to its widget, so counting never suppresses a
        // paint.
        return false;
    }

private:
    QWidget& m_window;
};

// Every control where it was designed, in its parent's coordinates; the first that is not.
QString misplaced(const TestWindow& w)
{
    // The widget is looked up by the control's designed name, built from data and size so no
    // terminator is assumed.
    for (const form::ControlDescription& d : form::controls()) {
        QWidget* widget =
            w.window.widget(QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size())));
        // Skips controls the window has no widget for, tab sheets, controls marked as growing with
        // their text, and hidden ones, whose geometry is not held to the design.
        if (!widget || d.kind == form::Kind::TabSheet || d.growsWithText || !widget->isVisibleTo(&w.window))
            continue;
        // The comparison is exact, so a control moved or resized by one pixel is reported by its
        // object name; an empty result means every checked control matched.
        if (widget->geometry() != QRect(d.left, d.top, d.width, d.height))
            return widget->objectName();
    }
    return {};
}

view::PreviewWindow* openByKey(TestWindow& w)
{
    // F2 only reaches the order window once it is active; if activation does not happen, the
    // helper returns null and the caller's QVERIFY fails.
    w.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&w.window))
        return nullptr;
    QTest::keyClick(&w.window, Qt::Key_F2);
    // The preview is read back from the window's preview controller and is null if the key opened
    // nothing.
    return w.window.preview().window();
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void f2AndTheLinkOpenOnePreviewBesideTheWindow()
    {
        TestWindow w;
        w.tick();
        // No preview window exists until one is asked for.
        QVERIFY(!w.window.preview().window());
        view::PreviewWindow* preview = openByKey(w);
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->windowTitle(), QString("Vorschau – Tachoumbau von Tavix"));
        // Opened beside, without taking the keyboard from the order window.
        QVERIFY(preview->frameGeometry().left() > w.window.frameGeometry().right());
        // Both the left-edge check and the overlap check use frame geometry, so window decorations
        // count.
        QVERIFY(!preview->frameGeometry().intersects(w.window.frameGeometry()));
        // QTRY polls, because activation returns to the order window through the event loop.
        QTRY_COMPARE(QApplication::activeWindow(), &w.window);

        view::InfoLinkLabel* link = w.window.preview().link();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // A click while the preview is open yields the same window object, not a second one.
        QCOMPARE(w.window.preview().window(), preview);
        preview->close();
        QVERIFY(!preview->isVisible());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        // After closing, the link shows the same instance again rather than building a new one.
        QCOMPARE(w.window.preview().window(), preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(w.mismatch(), QString());
    }

    void escClosesThePreviewAndTheOrderGoesOn()
    {
        TestWindow w;
        view::PreviewWindow* preview = openByKey(w);
        QVERIFY(preview);
        // Escape is sent to the preview itself, not to the order window.
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
        w.click("RadioButton3");
        w.tick();
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("0 €"));
        // A closed preview is not kept up to date; it catches up when opened again.
        const preview::Drawing before = preview->picture().drawing();
        w.pick("ComboBox11", 1);
        QCOMPARE(preview->picture().drawing(), before);
        // F2 shows the closed preview again and brings its drawing up to date, here to the white
        // dial picked while it was closed.
        QTest::keyClick(&w.window, Qt::Key_F2);
        QCOMPARE(preview->picture().drawing().dial, preview::Colour::Weiss);
    }

    void followsTheOrderAndRepaintsOnlyOnAChange()
    {
        TestWindow w;
        w.tick();
        view::PreviewWindow* preview = openByKey(w);
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QVERIFY(preview->caption().startsWith("Tacho 0 bis 220 km/h"));
        QVERIFY(preview->caption().contains("Noch nicht gewählt: Anfangsgeschwindigkeit"));
        // The short wait lets the paints that follow exposure finish before counting starts.
        QTest::qWait(50);

        // Counting starts only now, so the paints from opening are not included.
        PaintCounter counter(*preview);
        w.tick(5);
        // Five ticks with no change to the order; flushing posted events and then processing the
        // rest delivers any pending repaint, so a count of zero shows that ticks alone cause none.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);

        w.pick("ComboBox11", 1);
        w.tick();
        // The shown drawing must equal one freshly computed from the model.
        QCOMPARE(preview->picture().drawing(), preview::drawingOf(w.form));
        QCOMPARE(preview->picture().drawing().dial, preview::Colour::Weiss);
        QVERIFY(preview->caption().contains("Scheibe Weiß"));
        // QTRY is needed because the repaint arrives through the event loop.
        QTRY_VERIFY(counter.paints > 0);

        // The words are what a screen reader is told of the picture.
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(const_cast<view::PreviewPicture*>(&preview->picture()));
        // The accessible name is fixed, while the description carries the same words as the
        // caption.
        QCOMPARE(face->text(QAccessible::Name), QString("Bild des bestellten Tachos"));
        QCOMPARE(face->text(QAccessible::Description), preview->caption());
        QCOMPARE(w.mismatch(), QString());
    }

    void linkLiesInFreeRoomAndEveryControlStaysWhereDesigned()
    {
        TestWindow w;
        // Checked before the preview exists and again once it is open, so opening it must move no
        // control.
        QCOMPARE(misplaced(w), QString());
        QWidget* link = w.window.preview().link();
        QWidget* group = w.window.widget("GroupBox7");
        QCOMPARE(link->parentWidget(), group);
        QVERIFY(group->contentsRect().contains(link->geometry()));
        // Only direct children that are visible are compared; an overlap is reported with the
        // sibling's object name.
        for (QWidget* sibling : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != link && sibling->isVisible())
                QVERIFY2(!sibling->geometry().intersects(link->geometry()),
                         qPrintable(sibling->objectName()));
        }
        // The word must fit the link's contents width in the link's own font, so it is not
        // clipped.
        QVERIFY(link->fontMetrics().horizontalAdvance("Vorschau") <= link->contentsRect().width());
        // Not a tab stop: the designed keyboard path stays as it was.
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);

        QVERIFY(openByKey(w));
        QCOMPARE(misplaced(w), QString());
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("order");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Every row uses the same preview size that placement() passes.
        const QSize size(580, 420);
        // The order's right edge lies at x 674 (193 + 481); the preview goes 8 pixels past it at
        // 682, top-aligned at y 105.
        QTest::newRow("right of the window")
            << QRect(193, 105, 481, 732) << QRect(0, 0, 1920, 1040) << QRect(QPoint(682, 105), size);
        // On the right there is no room (1781 + 8 + 580 exceeds 1920), so the preview goes left:
        // 1300 − 8 − 580 = 712.
        QTest::newRow("left where the right is full")
            << QRect(1300, 100, 481, 732) << QRect(0, 0, 1920, 1040) << QRect(QPoint(712, 100), size);
        // At y 700 the bottom would reach 1120, beyond 1040, so the preview slides up to 1040 −
        // 420 = 620.
        QTest::newRow("slid up to stay on the screen")
            << QRect(193, 700, 481, 300) << QRect(0, 0, 1920, 1040) << QRect(QPoint(682, 620), size);
        // Neither side has room for 580 pixels next to an 800-pixel window on a 1024-pixel screen,
        // so the expected place is 24, 24 over the window.
        QTest::newRow("over the window on a small screen")
            << QRect(0, 0, 800, 560) << QRect(0, 0, 1024, 560) << QRect(QPoint(24, 24), size);
    }

    void placement()
    {
        QFETCH(QRect, order);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        const QRect placed = view::previewPlace(order, QSize(580, 420), available);
        QCOMPARE(placed, expected);
        // Apart from the expected rect, every placement must lie fully inside the available area.
        QVERIFY(available.contains(placed));
    }
};

QTEST_MAIN(PreviewTest)
#include "test_preview.moc"
