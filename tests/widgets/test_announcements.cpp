// What a screen reader is told without looking at the focus: each new cost once it has settled,
// and the warning pair appearing and going, as a notification shown with the text as its name,
// never on a pass that changed nothing and never taking the focus. (Qt sends accessibility
// events only where a screen reader listens; the test with Orca hears them.)

#include "testwindow.h"

#include <QAccessible>
#include <QApplication>

namespace {

// The texts of the notification, each time it is shown.
class Listener : public QObject {
public:
    explicit Listener(const TestWindow& w) : m_notification(w.window.announcer().announcement())
    {
        m_notification->installEventFilter(this);
    }

    QStringList announced;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(watched);
            announced.append(face->role() == QAccessible::Notification
                                 ? face->text(QAccessible::Name)
                                 : QStringLiteral("not a notification"));
        }
        return false;
    }

private:
    QWidget* m_notification;
};

const QString kWarning =
    QStringLiteral("Diese Kombination ist bei Motometer Tachos ab 0km/h nur in Blau/Weiß möglich!");

} // namespace

class AnnouncementsTest : public QObject {
    Q_OBJECT

private slots:
    void newCostOnceItSettled()
    {
        TestWindow w;
        Listener l(w);
        w.tick();
        // The first pass puts the price of the untouched window in place of the designed "0 €".
        QTest::qWait(400);
        QCOMPARE(l.announced, QStringList());

        QWidget* box = w.window.widget("CheckBox10");
        box->setFocus();
        w.click("CheckBox10");
        w.tick(3);
        QTRY_COMPARE(l.announced, QStringList{"Umbaukosten: 18 €"});
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void noticeOnlyWhenSomethingChanged()
    {
        TestWindow w;
        Listener l(w);
        w.tick();
        w.click("CheckBox5");
        w.click("CheckBox5");
        w.tick(10);
        // Unticked and ticked again between two passes: the cost is what it was.
        QTest::qWait(400);
        QCOMPARE(l.announced, QStringList());
    }

    // Transillumination moves the price over two passes, through the dial boxes it ticks; the
    // customer hears the final one.
    void forcedStatesMakeOneAnnouncement()
    {
        TestWindow w;
        Listener l(w);
        w.tick();
        w.click("RadioButton3");
        w.tick();
        QTRY_COMPARE(l.announced, QStringList{"Umbaukosten: 0 €"});
        w.click("RadioButton2");
        w.tick(5);
        QTRY_COMPARE(l.announced.size(), 2);
        QCOMPARE(l.announced.last(), QString("Umbaukosten: 90 €"));
    }

    void warningAppearingAndGoing()
    {
        TestWindow w;
        Listener l(w);
        w.tick();
        w.click("RadioButton3");
        w.click("CheckBox2");
        w.tick(2);
        QTRY_COMPARE(l.announced, QStringList{"Umbaukosten: 15 €"});
        w.pick("ComboBox7", 0);
        w.pick("ComboBox8", 4);
        w.tick(2);
        QTRY_COMPARE(l.announced.size(), 2);
        QCOMPARE(l.announced.last(), kWarning);
        w.pick("ComboBox8", 0);
        w.tick(2);
        QTRY_COMPARE(l.announced.size(), 3);
        QCOMPARE(l.announced.last(), "Hinweis entfällt: " + kWarning);
    }
};

QTEST_MAIN(AnnouncementsTest)
#include "test_announcements.moc"
