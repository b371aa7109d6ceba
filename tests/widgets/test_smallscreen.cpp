// The window on a screen too low for its designed 732 px: a laptop's 1280 x 720 (a 1080p panel
// at 150 %), or a netbook's 1024 x 600 (CTest runs both). It takes the screen's height, lies on
// the screen, scrolls where its controls need more room, and the order can still be sent.

#include "ordertext.h"
#include "testwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Whether all of `widget` can be seen: inside the scrolled area's visible part and on the screen.
bool inSight(const TestWindow& w, QWidget* widget)
{
    auto* area = w.window.findChild<QScrollArea*>();
    const QRect onViewport(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(onViewport) &&
           w.window.screen()->availableGeometry().contains(onScreen);
}

} // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void windowTakesTheScreenAndScrolls()
    {
        TestWindow w;
        const QRect available = w.window.screen()->availableGeometry();
        QVERIFY(available.height() <= 720);
        QVERIFY2(available.contains(w.window.frameGeometry()),
                 qPrintable(QStringLiteral("window at %1,%2 %3 x %4")
                                .arg(w.window.frameGeometry().x())
                                .arg(w.window.frameGeometry().y())
                                .arg(w.window.frameGeometry().width())
                                .arg(w.window.frameGeometry().height())));
        QCOMPARE(w.window.frameGeometry().height(), available.height());
        // The page scrolls where the screen, less the window's frame (none offscreen, a title bar
        // on a desktop), is lower than the page.
        auto* area = w.window.findChild<QScrollArea*>();
        const int frameHeight = w.window.frameGeometry().height() - w.window.geometry().height();
        const bool needsRoom = area->viewport()->height() < 705;
        QCOMPARE(needsRoom, available.height() - frameHeight < 705);
        QCOMPARE(area->verticalScrollBar()->isVisible(), needsRoom);
        // The scroll bar takes no room from the controls: nothing scrolls sideways.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        // The controls keep their designed places and sizes.
        QCOMPARE(w.window.widget("PageControl1")->geometry(), QRect(0, 0, 473, 705));
        QCOMPARE(w.window.widget("Button1")->geometry(), QRect(160, 19, 121, 25));
    }

    void orderButtonReachedSeenAndPressedFromTheKeyboard()
    {
        TestWindow w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.tick();
        QWidget* button = w.window.widget("Button1");
        auto* area = w.window.findChild<QScrollArea*>();
        // The page shows from its top at first: the button is in sight where the viewport reaches
        // below it (on a 720 px screen with a title bar it does, though the page's foot is cut).
        const int buttonBottom = button->mapTo(area->widget(), QPoint(0, button->height())).y();
        QCOMPARE(inSight(w, button), buttonBottom <= area->viewport()->height());

        QVERIFY(w.tabTo("Button1"));
        QVERIFY(inSight(w, button));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY(
            QGuiApplication::clipboard()->text().startsWith(QString::fromStdString(ordertext::headerLine())));
        QCOMPARE(w.fakes.messages.shown.size(), std::size_t(1));

        // Back up with Shift+Tab, the first stops come into sight again.
        QVERIFY(w.tabTo("ComboBox1", Qt::ShiftModifier));
        QVERIFY(inSight(w, w.window.widget("ComboBox1")));
    }
};

QTEST_MAIN(SmallScreenTest)
#include "test_smallscreen.moc"
