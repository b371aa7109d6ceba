// Each control's binding writes its widget once for a change of the model, and not at all for a
// write of the value the control already holds; a user action writes no widget twice.

#include "testwindow.h"

#include <functional>
#include <map>

namespace {

using Step = std::function<void(TForm1&)>;
using Writes = std::map<QString, int>;

// The writes of every binding, by control name.
Writes writesOf(const TestWindow& w)
{
    Writes writes;
    for (const form::ControlDescription& d : form::controls()) {
        if (const view::ControlBinding* binding = w.window.binding(*w.form.findControl(d.name)))
            writes[QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size()))] =
                binding->writes();
    }
    return writes;
}

// What `after` has more than `before`, for the bindings that wrote.
Writes added(const Writes& before, const Writes& after)
{
    Writes more;
    for (const auto& [name, count] : after) {
        if (count != before.at(name))
            more[name] = count - before.at(name);
    }
    return more;
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Writes)

class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void codeWrites_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Writes>("expected");

        QTest::newRow("tick") << Step([](TForm1& f) { f.CheckBox1.setChecked(true); })
                              << Writes{{"CheckBox1", 1}};
        QTest::newRow("index and text")
            << Step([](TForm1& f) { f.ComboBox6.setItemIndex(2); }) << Writes{{"ComboBox6", 1}};
        QTest::newRow("list") << Step([](TForm1& f) {
            f.ComboBox2.setItems({"a", "b"});
        }) << Writes{{"ComboBox2", 1}};
        QTest::newRow("list while an item is selected") << Step([](TForm1& f) {
            f.ComboBox12.setItems({"a", "b"});
        }) << Writes{{"ComboBox12", 1}};
        QTest::newRow("caption that grows")
            << Step([](TForm1& f) { f.Label19.setCaption("1234567 €"); }) << Writes{{"Label19", 1}};
        QTest::newRow("shown") << Step([](TForm1& f) { f.Label13.setVisible(true); })
                               << Writes{{"Label13", 1}};
        QTest::newRow("text") << Step([](TForm1& f) { f.Edit1.setText("Jürgen"); }) << Writes{{"Edit1", 1}};
        QTest::newRow("group enabled")
            << Step([](TForm1& f) { f.GroupBox2.setEnabled(true); }) << Writes{{"GroupBox2", 1}};
        // The new button's dot and tab stop, and the old one's, each in one write.
        QTest::newRow("radio from code") << Step([](TForm1& f) { f.RadioButton3.setChecked(true); })
                                         << Writes{{"GroupBox2", 1},
                                                   {"GroupBox4", 1},
                                                   {"CheckBox5", 1},
                                                   {"RadioButton3", 1},
                                                   {"RadioButton4", 1}};
        QTest::newRow("tab shown again")
            << Step([](TForm1& f) { f.TabSheet4.setTabVisible(true); }) << Writes{{"TabSheet4", 1}};
    }

    void codeWrites()
    {
        QFETCH(Step, step);
        QFETCH(Writes, expected);
        TestWindow w;
        w.tick();
        Writes before = writesOf(w);
        step(w.form);
        QCOMPARE(added(before, writesOf(w)), expected);
        QCOMPARE(w.mismatch(), QString());

        // The same value again writes nothing.
        before = writesOf(w);
        step(w.form);
        QCOMPARE(added(before, writesOf(w)), Writes());
    }

    // A handler that changes one control twice has it written twice, each time whole: inverting
    // the displays clears the digit colour, then replaces its list; the end of the red zone gets
    // its new item, then is selected. A radio button pressed with the mouse takes the focus
    // first, and Qt makes it the only tab stop of its group; the model's tab stops are written
    // back then, and once more when the click has checked it.
    void userActionsWriteNoWidgetTwice_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("changedTwice");

        QTest::newRow("order kind") << "RadioButton3" << -1 << QStringList{"RadioButton3", "RadioButton4"};
        QTest::newRow("transillumination") << "RadioButton2" << -1 << QStringList{"RadioButton1"};
        QTest::newRow("pointer-tip LEDs") << "CheckBox4" << -1 << QStringList();
        QTest::newRow("scale start") << "ComboBox1" << 1 << QStringList();
        QTest::newRow("maker") << "ComboBox5" << 0 << QStringList();
        QTest::newRow("inverted displays") << "CheckBox2" << -1 << QStringList{"ComboBox8"};
        QTest::newRow("red zone") << "ComboBox3" << 2 << QStringList{"ComboBox4"};
    }

    void userActionsWriteNoWidgetTwice()
    {
        QFETCH(QString, control);
        QFETCH(int, item);
        QFETCH(QStringList, changedTwice);
        TestWindow w;
        w.tick();
        w.click("RadioButton3");
        w.tick(2);
        if (control == QLatin1String("RadioButton3"))
            w.click("RadioButton4");
        w.tick(2);
        const Writes before = writesOf(w);
        if (item >= 0)
            w.pick(control, item);
        else
            w.click(control.toLatin1().constData());
        QCOMPARE(w.mismatch(), QString());
        Writes twice;
        for (const auto& [name, count] : added(before, writesOf(w))) {
            if (count != 1)
                twice[name] = count;
        }
        Writes expectedTwice;
        for (const QString& name : std::as_const(changedTwice))
            expectedTwice[name] = 2;
        QCOMPARE(twice, expectedTwice);
        // The pass after it writes each widget it changes once, too.
        const Writes beforePass = writesOf(w);
        w.tick();
        for (const auto& [name, count] : added(beforePass, writesOf(w)))
            QVERIFY2(count == 1,
                     qPrintable(name + QStringLiteral(" written %1 times by the pass").arg(count)));
        QCOMPARE(w.mismatch(), QString());
    }

    void steadyPassWritesNothing()
    {
        TestWindow w;
        w.click("RadioButton3");
        w.click("RadioButton2");
        w.tick(3);
        const Writes before = writesOf(w);
        w.tick(5);
        QCOMPARE(added(before, writesOf(w)), Writes());
    }
};

QTEST_MAIN(BindingTest)
#include "test_bindings.moc"
