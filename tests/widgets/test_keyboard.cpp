// Names for screen readers, and the keyboard path through the window in the designed tab order.

#include "testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTabWidget>

namespace {

// The control a focused widget belongs to (a combo box's edit, the page control's tab bar).
QString controlOf(const TestWindow& w, QWidget* focused)
{
    for (QWidget* widget = focused; widget; widget = widget->parentWidget()) {
        if (w.window.widget(widget->objectName()) == widget)
            return widget->objectName();
    }
    return QString();
}

// What a screen reader announces for a control: its name, or on Linux, where Qt names an
// editable combo box by its text, the label it is labelled by.
QString announced(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (qobject_cast<QComboBox*>(widget)) {
        for (const auto& relation : face->relations(QAccessible::Label)) {
            if (qobject_cast<QLabel*>(relation.first->object()))
                return relation.first->text(QAccessible::Name);
        }
    }
    return face->text(QAccessible::Name);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("combo named by the label above") << "ComboBox1"
                                                        << "Anfangsgeschwindigkeit:";
        QTest::newRow("label one pixel off") << "ComboBox11"
                                             << "Hauptfarbe:";
        QTest::newRow("extras colour") << "ComboBox10"
                                       << "Farbe:";
        QTest::newRow("edit") << "Edit3"
                              << "Straße + Hausnummer:";
        QTest::newRow("postcode") << "Edit4"
                                  << "PLZ:";
        QTest::newRow("check box") << "CheckBox3"
                                   << "Golf 4 Zeiger";
        QTest::newRow("radio button") << "RadioButton4"
                                      << "Nur Tachoscheiben-bestellung";
        QTest::newRow("button") << "Button1"
                                << "Bestellcode Kopieren";
        QTest::newRow("cost label") << "Label18"
                                    << "Umbaukosten: ";
        QTest::newRow("price read with its label") << "Label19"
                                                   << "Umbaukosten: 12 €";
        QTest::newRow("combo box with a text") << "ComboBox12"
                                               << "Stellung:";
    }

    void accessibleNames()
    {
        QFETCH(QString, control);
        TestWindow w;
        w.tick();
        QTEST(announced(w.window.widget(control)), "name");
    }

    void everyTabStopHasAName()
    {
        TestWindow w;
        w.click("RadioButton3");
        for (const form::ControlDescription& d : form::controls()) {
            QWidget* widget =
                w.window.widget(QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size())));
            if (!widget || d.kind == form::Kind::PageControl || !(widget->focusPolicy() & Qt::ClickFocus))
                continue;
            QVERIFY2(!announced(widget).trimmed().isEmpty(), d.name.data());
        }
    }

    void tabWalksTheDesignedOrder()
    {
        TestWindow w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.window.widget("PageControl1")->setFocus(Qt::TabFocusReason);

        QStringList walked;
        for (int i = 0; i < 40; ++i) {
            const QString control = controlOf(w, QApplication::focusWidget());
            if (!walked.isEmpty() && control == walked.front())
                break;
            walked.append(control);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Locked groups are skipped, and of the order-kind buttons only the checked one is a stop.
        const QStringList expected = {"PageControl1", "ComboBox1",  "ComboBox2",  "ComboBox3", "ComboBox4",
                                      "CheckBox1",    "ComboBox5",  "Label6",     "Button1",   "CheckBox5",
                                      "ComboBox11",   "ComboBox12", "CheckBox10", "Label24",   "RadioButton4",
                                      "Edit1",        "Edit2",      "Edit3",      "Edit4",     "Edit5"};
        QCOMPARE(walked, expected);
    }

    void conversionChosenWithTheArrowKeys()
    {
        TestWindow w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QWidget* dialOnly = w.window.widget("RadioButton4");
        dialOnly->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialOnly, Qt::Key_Right);
        QVERIFY(w.form.RadioButton3.checked());
        QVERIFY(w.window.widget("GroupBox2")->isEnabled());
        QCOMPARE(controlOf(w, QApplication::focusWidget()), QString("RadioButton3"));

        // The unlocked lighting group is reached with Tab and chosen with Space.
        QWidget* transillumination = w.window.widget("RadioButton2");
        transillumination->setFocus(Qt::TabFocusReason);
        QTest::keyClick(transillumination, Qt::Key_Space);
        QVERIFY(w.form.RadioButton2.checked());
        QCOMPARE(w.mismatch(), QString());
    }

    void spaceTicksAndEnterTypesNothing()
    {
        TestWindow w;
        QWidget* box = w.window.widget("CheckBox1");
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(w.form.CheckBox1.checked());
        QTest::keyClick(w.window.widget("ComboBox1"), Qt::Key_Return);
        QCOMPARE(w.form.ComboBox1.text(), std::string());
        QCOMPARE(w.mismatch(), QString());
    }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
