// The data page stays hidden: no key, click or wheel turns the page control to it.

#include "testwindow.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <functional>

namespace {

using Route = std::function<void(TestWindow&)>;

// Casts the widget registered as "PageControl1" to a QTabWidget without a check, so every route
// and test here relies on that widget being one.
QTabBar* tabBar(const TestWindow& w)
{
    return static_cast<QTabWidget*>(w.window.widget("PageControl1"))->tabBar();
}

// The key goes to whatever QApplication reports as focused after setFocus, not to the named
// control itself, so a combo box's inner line edit receives it just as it would from a real
// keyboard.
Route keys(const char* focused, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return [=](TestWindow& w) {
        QWidget* target = w.window.widget(QLatin1String(focused));
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
}

// Focuses the tab bar itself, where Qt's own arrow, Home and End keys move between tabs; the
// focused tab bar is the receiver of the key.
Route onTabBar(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=](TestWindow& w) {
        tabBar(w)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabBar(w), key, modifiers);
    };
}

// Sent synchronously at the centre of tab 0, the one visible tab; the angle delta is in eighths of
// a degree, so 15 degrees becomes 120, one ordinary wheel notch, and -15 scrolls the other way.
Route wheel(int degrees)
{
    return [=](TestWindow& w) {
        QTabBar* bar = tabBar(w);
        const QPointF at = bar->tabRect(0).center();
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    };
}

// Where the data page's tab stood, right of the order page's.
Route clickBesideTheTab()
{
    return [](TestWindow& w) {
        QTabBar* bar = tabBar(w);
        const QRect tab = bar->tabRect(0);
        // The single click lands half a tab width past tab 0's right edge: for a tab 100 pixels
        // wide with right() at 99 that is x 149; the double click then lands 20 pixels past the
        // edge.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(tab.right() + tab.width() / 2, tab.center().y()));
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(tab.right() + 20, tab.center().y()));
    };
}

} // namespace

class DataPageTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds only a Route; the test runs it against a fresh window, so rows cannot affect
    // one another.
    void noRouteShowsTheDataPage_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("Ctrl+Tab") << keys("Edit1", Qt::Key_Tab, Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Tab")
            << keys("Edit1", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Tab in a combo box") << keys("ComboBox3", Qt::Key_Tab, Qt::ControlModifier);
        QTest::newRow("Ctrl+Tab on a check box") << keys("CheckBox5", Qt::Key_Tab, Qt::ControlModifier);
        QTest::newRow("Ctrl+PageDown") << keys("Edit1", Qt::Key_PageDown, Qt::ControlModifier);
        QTest::newRow("Ctrl+PageUp") << keys("Edit1", Qt::Key_PageUp, Qt::ControlModifier);
        QTest::newRow("Ctrl+Tab on the tab bar") << onTabBar(Qt::Key_Tab, Qt::ControlModifier);
        QTest::newRow("Right on the tab bar") << onTabBar(Qt::Key_Right);
        QTest::newRow("Left on the tab bar") << onTabBar(Qt::Key_Left);
        QTest::newRow("End on the tab bar") << onTabBar(Qt::Key_End);
        QTest::newRow("Home on the tab bar") << onTabBar(Qt::Key_Home);
        QTest::newRow("Down on the tab bar") << onTabBar(Qt::Key_Down);
        QTest::newRow("wheel down on the tab bar") << wheel(-15);
        QTest::newRow("wheel up on the tab bar") << wheel(15);
        QTest::newRow("click beside the tab") << clickBesideTheTab();
    }

    void noRouteShowsTheDataPage()
    {
        QFETCH(Route, route);
        TestWindow w;
        w.window.activateWindow();
        // Key routes depend on focus, which an inactive window does not deliver, so the test fails
        // here rather than passing with keys that reached nothing.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        auto* tabs = static_cast<QTabWidget*>(w.window.widget("PageControl1"));
        // Twice: a route that cycles through the pages would come back on its second run.
        for (int run = 0; run < 2; ++run) {
            route(w);
            // Both sides are checked: the model's active page, and Qt's current widget and
            // visibility, with tab index 1 still hidden in the bar after each run.
            QCOMPARE(w.form.PageControl1.activePage(), &w.form.TabSheet1);
            QCOMPARE(tabs->currentWidget(), w.window.widget("TabSheet1"));
            QVERIFY(w.window.widget("TabSheet1")->isVisible());
            QVERIFY(!w.window.widget("TabSheet4")->isVisible());
            QVERIFY(!tabs->isTabVisible(1));
        }
    }

    // The model refuses the page as well, whatever a widget reports.
    void modelTakesNoHiddenPage()
    {
        TestWindow w;
        // Asking the model directly, without any widget involved, must still leave TabSheet1
        // active.
        w.form.PageControl1.userSelectPage(&w.form.TabSheet4);
        QCOMPARE(w.form.PageControl1.activePage(), &w.form.TabSheet1);
        auto* tabs = static_cast<QTabWidget*>(w.window.widget("PageControl1"));
        // Emitting the signal by hand fakes a widget reporting index 1 while the tab bar never
        // moved; the model has to ignore it and push the widget back to index 0.
        emit tabs->currentChanged(1);
        QCOMPARE(w.form.PageControl1.activePage(), &w.form.TabSheet1);
        QCOMPARE(tabs->currentIndex(), 0);
    }
};

QTEST_MAIN(DataPageTest)
#include "test_datapage.moc"
