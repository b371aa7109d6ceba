// Clicks through the real widgets reach the handlers, their cascades reach the widgets, and
// what the model keeps decides what the widgets show.

#include "modalbox.h"
#include "testwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Runs `inside` once the next modal box is up, then closes it with `closingKey`.
void whileNextBoxIsOpen(std::function<void(QMessageBox*)> inside, Qt::Key closingKey = Qt::Key_Return)
{
    onceModalBoxIsOpen<QMessageBox>([inside = std::move(inside), closingKey](QMessageBox* box) {
        inside(box);
        QTest::keyClick(box, closingKey);
    });
}

} // namespace

class InterlocksTest : public QObject {
    Q_OBJECT

private slots:
    void dialOnlyModeShowsTheDialPrices()
    {
        TestWindow w;
        w.click("CheckBox10"); // "Durchleuchtfähig"
        QVERIFY(w.get<QCheckBox>("CheckBox10")->isChecked());
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("0 €"));
        w.tick();
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("18 €"));
        w.click("CheckBox5");
        w.tick();
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("6 €"));
        QCOMPARE(w.mismatch(), QString());
    }

    void lockedGroupTakesNoClicks()
    {
        TestWindow w;
        w.click("CheckBox3"); // "Golf 4 Zeiger" in the locked extras
        QVERIFY(!w.get<QCheckBox>("CheckBox3")->isChecked());
        QVERIFY(!w.form.CheckBox3.checked());
        QVERIFY(w.fakes.messages.shown.empty());
        w.click("RadioButton1");
        QVERIFY(!w.form.RadioButton1.checked());
        QCOMPARE(w.mismatch(), QString());
    }

    void conversionUnlocksBothGroups()
    {
        TestWindow w;
        w.click("RadioButton3"); // "Tachoumbau"
        QVERIFY(w.get<QRadioButton>("RadioButton3")->isChecked());
        QVERIFY(!w.get<QRadioButton>("RadioButton4")->isChecked());
        QVERIFY(w.window.widget("GroupBox2")->isEnabled());
        QVERIFY(w.window.widget("GroupBox4")->isEnabled());
        QVERIFY(w.window.widget("CheckBox3")->isEnabled());
        QVERIFY(w.window.widget("RadioButton1")->isEnabled());
        // Keeping their own state: these stay locked inside the unlocked group.
        QVERIFY(!w.window.widget("CheckBox7")->isEnabled());
        QVERIFY(!w.window.widget("ComboBox9")->isEnabled());
        QVERIFY(!w.get<QCheckBox>("CheckBox5")->isChecked());
        QCOMPARE(w.mismatch(), QString());

        w.click("CheckBox3");
        QVERIFY(w.form.CheckBox3.checked());
    }

    void dialOnlyOrderUnchecksTheLightingButtons()
    {
        TestWindow w;
        w.click("RadioButton3");
        w.click("RadioButton1");
        QVERIFY(w.get<QRadioButton>("RadioButton1")->isChecked());
        w.click("RadioButton2");
        QVERIFY(w.get<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(!w.get<QRadioButton>("RadioButton1")->isChecked());

        // Qt will not uncheck an exclusive button from code; the model leaves the group empty.
        w.click("RadioButton4");
        QVERIFY(!w.get<QRadioButton>("RadioButton2")->isChecked());
        QVERIFY(!w.get<QRadioButton>("RadioButton1")->isChecked());
        QVERIFY(!w.window.widget("GroupBox2")->isEnabled());
        QVERIFY(w.get<QCheckBox>("CheckBox5")->isChecked());
        QCOMPARE(w.mismatch(), QString());
    }

    void golf4NoticeThenItsLocks()
    {
        TestWindow w(Notices::RealBoxes);
        w.click("RadioButton3");
        w.click("CheckBox8");
        w.click("CheckBox9");
        QVERIFY(w.form.CheckBox8.checked() && w.form.CheckBox9.checked());

        bool seen = false;
        whileNextBoxIsOpen([&](QMessageBox* box) {
            seen = true;
            QCOMPARE(box->text(), QString("Golf 4 Zeiger müssen selbst bei Ebay besorgt werden!"));
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons().front()->text(), QString("OK"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            // The window cannot be operated meanwhile.
            w.click("RadioButton4");
            QVERIFY(w.form.RadioButton3.checked());
            // The handler waits between its steps: the colour is unlocked, the red pointers not yet cleared.
            QVERIFY(w.window.widget("ComboBox9")->isEnabled());
            QVERIFY(w.get<QCheckBox>("CheckBox8")->isChecked());
            w.tick();
            QCOMPARE(w.get<QLabel>("Label19")->text(), QString("25 €"));
        });
        w.click("CheckBox3");
        QVERIFY(seen);

        for (const char* name : {"CheckBox8", "CheckBox9"}) {
            QVERIFY2(!w.get<QCheckBox>(name)->isChecked(), name);
            QVERIFY2(!w.window.widget(name)->isEnabled(), name);
        }
        QVERIFY(!w.window.widget("CheckBox4")->isEnabled());
        QCOMPARE(w.mismatch(), QString());
    }

    void forcedRedPointersComeBackWithinOneTick()
    {
        TestWindow w;
        w.click("RadioButton3");
        QTest::keyClicks(w.get<QComboBox>("ComboBox1"), "2");
        w.click("RadioButton2"); // "Durchleuchttechnik"
        w.tick();
        QVERIFY(w.get<QCheckBox>("CheckBox8")->isChecked());
        QVERIFY(w.get<QCheckBox>("CheckBox9")->isChecked());

        w.click("CheckBox8");
        QVERIFY(!w.get<QCheckBox>("CheckBox8")->isChecked());
        w.tick();
        QVERIFY(w.get<QCheckBox>("CheckBox8")->isChecked());
        // The pass also locks the dial boxes and forces the dial colour.
        QVERIFY(!w.window.widget("CheckBox10")->isEnabled());
        QCOMPARE(w.get<QComboBox>("ComboBox11")->currentText(), QString("Schwarz"));
        QCOMPARE(w.mismatch(), QString());
    }

    void invertedDisplaysSwapTheListsUnselected()
    {
        TestWindow w;
        w.click("RadioButton3");
        w.click("CheckBox2"); // " Displays Invertieren"
        auto* background = w.get<QComboBox>("ComboBox7");
        auto* digits = w.get<QComboBox>("ComboBox8");
        QCOMPARE(background->count(), 1);
        QCOMPARE(background->itemText(0), QString("Schwarz"));
        // Qt would select item 0 of each new list.
        QCOMPARE(background->currentIndex(), -1);
        QCOMPARE(background->currentText(), QString());
        QCOMPARE(digits->count(), 5);
        QCOMPARE(digits->currentIndex(), -1);
        QCOMPARE(w.mismatch(), QString());

        // Black on white in inverted displays raises the warning on the next pass.
        QTest::keyClicks(background, "s");
        QTest::keyClicks(digits, "w");
        w.tick();
        QVERIFY(w.get<QLabel>("Label13")->isVisible());
        QVERIFY(w.get<QLabel>("Label20")->isVisible());
    }
};

QTEST_MAIN(InterlocksTest)
#include "test_interlocks.moc"
