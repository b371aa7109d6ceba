// The "Was ist das?" links through the real labels: mouse, keyboard and assistive technology,
// and dead while their group is locked.

#include "links/infolinks.h"
#include "testwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>

namespace {

// The expected browser address for a label is the base address followed by the path in that
// label's info-link entry, so the tests compare against the link table and not against a
// written-out address.
std::string addressOf(const char* label)
{
    return std::string(links::baseAddress()) + std::string(links::findInfoLink(label)->path);
}

} // namespace

class LinksTest : public QObject {
    Q_OBJECT

private slots:
    void clickOpensThePage()
    {
        TestWindow w;
        w.click("Label6");
        // Comparing the whole vector means exactly one page was opened, and it was this label's.
        QCOMPARE(w.fakes.browser.opened, std::vector<std::string>{addressOf("Label6")});
        QVERIFY(w.fakes.messages.shown.empty());
    }

    void lockedGroupLinksAreDeadUntilTheConversion()
    {
        TestWindow w;
        // Each of these labels is tried by mouse and by Return while its group is locked, and none
        // of the fourteen attempts may reach the browser.
        const char* locked[] = {"Label9", "Label11", "Label12", "Label30", "Label31", "Label32", "Label33"};
        for (const char* name : locked) {
            w.click(name);
            QTest::keyClick(w.window.widget(name), Qt::Key_Return);
        }
        QVERIFY(w.fakes.browser.opened.empty());

        // This radio button unlocks the group: after it, one click on each label must open that
        // label's page.
        w.click("RadioButton3");
        std::vector<std::string> expected;
        for (const char* name : locked) {
            w.click(name);
            expected.push_back(addressOf(name));
        }
        // Exact equality checks three things: one open per click, the opens come in list order,
        // and none of the earlier locked attempts opened anything late.
        QCOMPARE(w.fakes.browser.opened, expected);
    }

    void enterSpaceAndTheReleaseOutside()
    {
        TestWindow w;
        QWidget* link = w.window.widget("Label24");
        // The link can be reached with Tab and shows a pointing hand.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        // Return and Space each opened the page once, which gives 2.
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(2));
        // Holding the key down opens the page once.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
        // The final true marks the event as an auto-repeat, so the count must stay at 2.
        QApplication::sendEvent(link, &repeated);
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(2));
        // Letting go of the button off the link takes the click back.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
        // The release comes 20 pixels below the link's bottom edge, outside the widget.
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, link->height() + 20));
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(2));
    }

    // Under wine the Return that closed a message box stays down, and the next Return comes as
    // its repeat: a link reached with Tab after that opens its page all the same, once.
    void aRepeatOfAKeyPressedElsewhereOpensOnce()
    {
        TestWindow w;
        w.window.activateWindow();
        // The window must be active, or the hasFocus check after setFocus cannot hold.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        for (const char* name : {"Label24", "Label23"}) {
            QWidget* link = w.window.widget(name);
            link->setFocus(Qt::TabFocusReason);
            QVERIFY(link->hasFocus());
            const std::size_t before = w.fakes.browser.opened.size();
            // Three repeated Returns with no plain press before them on this link must open the
            // page exactly once, so each label adds one.
            for (int repeat = 0; repeat < 3; ++repeat) {
                QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
                QApplication::sendEvent(link, &repeated);
            }
            QCOMPARE(w.fakes.browser.opened.size(), before + 1);
        }
        // Neither label may have shown a message.
        QCOMPARE(w.fakes.messages.shown, std::vector<std::string>{});
    }

    void refusedOpenIsReported()
    {
        TestWindow w;
        // The fake browser now refuses to open, so the click must bring up the error message.
        w.fakes.browser.works = false;
        w.click("Label24");
        QCOMPARE(w.fakes.messages.shown,
                 std::vector<std::string>{"Internetseite konnte nicht geöffnet werden!"});
        // The refused open must also leave w.mismatch() empty.
        QCOMPARE(w.mismatch(), QString());
    }

    void linksAreLinksForAssistiveTechnology()
    {
        TestWindow w;
        for (const links::InfoLink& link : links::kInfoLinks) {
            QWidget* label = w.window.widget(
                QString::fromUtf8(link.label.data(), static_cast<qsizetype>(link.label.size())));
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Link);
            QCOMPARE(face->text(QAccessible::Name), QString("Was ist das?"));
            // The description must contain the entry's explanation, and the label name is given as
            // the failure text.
            QVERIFY2(face->text(QAccessible::Description)
                         .contains(QString::fromUtf8(link.explains.data(),
                                                     static_cast<qsizetype>(link.explains.size()))),
                     link.label.data());
            QVERIFY(face->state().focusable);
            QVERIFY(face->state().linked);
        }

        QAccessibleActionInterface* mfa =
            QAccessible::queryAccessibleInterface(w.window.widget("Label6"))->actionInterface();
        QVERIFY(mfa);
        // The accessibility press action opens the page just as a click does.
        mfa->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.fakes.browser.opened, std::vector<std::string>{addressOf("Label6")});

        QAccessibleActionInterface* locked =
            QAccessible::queryAccessibleInterface(w.window.widget("Label30"))->actionInterface();
        // The locked link does not offer a press action, and calling it anyway opens nothing: the
        // count stays at the one page from Label6.
        QVERIFY(!locked->actionNames().contains(QAccessibleActionInterface::pressAction()));
        locked->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(1));
    }
};

QTEST_MAIN(LinksTest)
#include "test_links.moc"
