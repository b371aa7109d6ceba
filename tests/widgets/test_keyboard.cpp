// Names for screen readers, and the keyboard path through the window in the designed tab order.

#include "testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The control a focused widget belongs to (a combo box's edit, the page control's tab bar).
QString controlOf(const TestWindow& w, QWidget* focused)
{
    // Climbs from the focused widget through its parents; the first one that the window's lookup
    // maps back to itself is the control. With a null focus widget the loop never runs and the
    // result is empty.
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
    // For a combo box, the first Label relation whose object is a QLabel supplies the name; if
    // there is no such relation, the code falls through to the interface's own Name like every
    // other widget.
    if (qobject_cast<QComboBox*>(widget)) {
        for (const auto& relation : face->relations(QAccessible::Label)) {
            if (qobject_cast<QLabel*>(relation.first->object()))
                return relation.first->text(QAccessible::Name);
        }
    }
    return face->text(QAccessible::Name);
}

// The controls Tab stops at, from the focused one round to it again, pressing `key`.
QStringList walk(const TestWindow& w, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList walked;
    // The 60 presses cap the walk, so a chain that never returns to its first control still ends.
    // The loop breaks when the first control comes round again, so it is listed only once.
    for (int i = 0; i < 60; ++i) {
        const QString control = controlOf(w, QApplication::focusWidget());
        if (!walked.isEmpty() && control == walked.front())
            break;
        walked.append(control);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    }
    return walked;
}

QString nameOf(const form::ControlDescription& d)
{
    // The QString is built from the data pointer and the size, so only the name's own bytes are
    // read.
    return QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size()));
}

// Activates the window and makes a row's clicks, with the passes that follow them.
bool activeAfter(TestWindow& w, const QStringList& clicks)
{
    w.window.activateWindow();
    // A false result lets the caller's QVERIFY fail before any click is made or any key is sent to
    // an inactive window.
    if (!QTest::qWaitForWindowActive(&w.window))
        return false;
    for (const QString& control : clicks)
        w.click(qPrintable(control));
    w.tick(2);
    return true;
}

// The radio buttons the model has checked, by name.
QStringList checkedRadioButtons(const TestWindow& w)
{
    QStringList checked;
    // Goes over every described control; the dynamic_cast keeps only radio buttons. Sorting makes
    // the comparison independent of the description order.
    for (const form::ControlDescription& d : form::controls()) {
        if (auto* radio = dynamic_cast<const form::RadioButton*>(w.form.findControl(d.name));
            radio && radio->checked())
            checked.append(nameOf(d));
    }
    checked.sort();
    return checked;
}

// The first radio button whose widget is a tab stop where the model says otherwise, or the reverse.
QString radioButtonWithoutItsTabStop(const TestWindow& w)
{
    for (const form::ControlDescription& d : form::controls()) {
        auto* radio = dynamic_cast<const form::RadioButton*>(w.form.findControl(d.name));
        const QString name = nameOf(d);
        // Compares the TabFocus bit of Qt's focus policy with the model's isTabStop and returns
        // the first name where they disagree, or an empty string when all agree.
        if (radio && bool(w.window.widget(name)->focusPolicy() & Qt::TabFocus) != radio->isTabStop())
            return name;
    }
    return {};
}

// What a screen reader calls the kind of a control.
QAccessible::Role roleOf(form::Kind kind, bool infoLink)
{
    switch (kind) {
    case form::Kind::ComboBox:
        return QAccessible::ComboBox;
    case form::Kind::CheckBox:
        return QAccessible::CheckBox;
    case form::Kind::RadioButton:
        return QAccessible::RadioButton;
    case form::Kind::Edit:
        return QAccessible::EditableText;
    case form::Kind::Button:
        return QAccessible::Button;
    case form::Kind::PageControl:
        return QAccessible::PageTabList;
    default:
        // Every other kind falls here: a control that is an info link or part of one is expected
        // to read as a Link, anything else as NoRole.
        return infoLink ? QAccessible::Link : QAccessible::NoRole;
    }
}

// One order with every kind of choice: the order kind, a scale start typed into its box, the
// lighting, inverted displays, pointer-tip LEDs and the address.
const QStringList kAddress = {"Max", "Müller", "Hauptstraße 12", "12345", "Köln"};
// Index i pairs edit i with kAddress[i], so the first name goes to Edit1 and the town to Edit5.
const char* const kAddressEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

QString orderByKeyboard(TestWindow& w)
{
    w.window.activateWindow();
    if (!QTest::qWaitForWindowActive(&w.window))
        return QStringLiteral("window not active");
    // Types into whatever holds the focus after tabTo, which for a combo box is its line edit. It
    // returns false, typing nothing, if tabTo fails.
    const auto typeAt = [&w](const char* control, const QString& text) {
        if (!w.tabTo(control))
            return false;
        TestWindow::type(QApplication::focusWidget(), text);
        return true;
    };
    const auto pressAt = [&w](const char* control, Qt::Key key) {
        if (!w.tabTo(control))
            return false;
        QTest::keyClick(QApplication::focusWidget(), key);
        return true;
    };
    // The && chain stops at the first control Tab cannot reach. Right on RadioButton4 moves to and
    // checks the conversion button, the typed "0", "2", "6" and "t" complete items in their boxes,
    // and Space picks transillumination, inverted displays and pointer-tip LEDs.
    const bool reached = pressAt("RadioButton4", Qt::Key_Right) && typeAt("ComboBox1", "0") &&
                         typeAt("ComboBox2", "2") && typeAt("ComboBox3", "6") && typeAt("ComboBox5", "t") &&
                         pressAt("RadioButton2", Qt::Key_Space) && pressAt("CheckBox2", Qt::Key_Space) &&
                         pressAt("CheckBox4", Qt::Key_Space);
    if (!reached)
        return QStringLiteral("a control was not reached with Tab");
    for (int i = 0; i < 5; ++i) {
        if (!typeAt(kAddressEdits[i], kAddress[i]))
            return QStringLiteral("the address was not reached with Tab");
    }
    // Two passes let the cascades from these choices settle before the order button copies the
    // code.
    w.tick(2);
    if (!pressAt("Button1", Qt::Key_Space))
        return QStringLiteral("the order button was not reached with Tab");
    // The caller compares this text with the mouse route's, so any difference in the copied code
    // fails the test.
    return QGuiApplication::clipboard()->text();
}

QString orderByMouse(TestWindow& w)
{
    // Mirrors orderByKeyboard step for step. The picks by index (0, 0, 2, 1) stand in for the
    // typed completions, which must land on the same items for the two codes to match.
    w.click("RadioButton3");
    w.pick("ComboBox1", 0);
    w.pick("ComboBox2", 0);
    w.pick("ComboBox3", 2);
    w.pick("ComboBox5", 1);
    w.click("RadioButton2");
    w.click("CheckBox2");
    w.click("CheckBox4");
    for (int i = 0; i < 5; ++i) {
        // The click gives the edit the focus before the text is typed into it.
        w.click(kAddressEdits[i]);
        TestWindow::type(w.window.widget(kAddressEdits[i]), kAddress[i]);
    }
    w.tick(2);
    w.click("Button1");
    return QGuiApplication::clipboard()->text();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // Every row is read through announced(), so the combo box rows test the label relation
        // rather than Qt's name for the box.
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
        // One pass first, so the price label already shows its amount ("12 €" in the row that
        // reads the price with its label).
        w.tick();
        QTEST(announced(w.window.widget(control)), "name");
    }

    void everyTabStopHasAName()
    {
        TestWindow w;
        // Choosing conversion unlocks the groups, so their controls count too. The loop skips
        // controls without a widget, the page control (read by its tab), and widgets that cannot
        // take click focus.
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
        // The walk starts at the page control. Its loop is the same as walk()'s, with a cap of 40
        // presses.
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
        const QStringList expected = {"PageControl1", "ComboBox1",  "ComboBox2",  "ComboBox3",  "ComboBox4",
                                      "CheckBox1",    "ComboBox5",  "Label6",     "Button1",    "Label23",
                                      "CheckBox5",    "ComboBox11", "ComboBox12", "CheckBox10", "Label24",
                                      "RadioButton4", "Edit1",      "Edit2",      "Edit3",      "Edit4",
                                      "Edit5"};
        // With no clicks the window is a dial-only order, so this list equals the "dial-only
        // order" row of focusChainInEachOrderKind.
        QCOMPARE(walked, expected);
    }

    // From the first stop round to the first again, forwards and backwards, in each order kind:
    // the lighting buttons are stops while neither is chosen, and only the chosen one after.
    void focusChainInEachOrderKind_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("expected");
        // Expected chains are assembled from these segments in screen order. In a dial-only order
        // only Button1 and Label23, the tail of extras, remain stops, because the rest of extras
        // and display are locked.
        const QStringList head = {"PageControl1", "ComboBox1", "ComboBox2", "ComboBox3",
                                  "ComboBox4",    "CheckBox1", "ComboBox5", "Label6"};
        const QStringList extras = {"CheckBox2", "Label9",    "CheckBox3", "CheckBox4", "CheckBox6",
                                    "CheckBox8", "CheckBox9", "Label30",   "Label31",   "Label32",
                                    "Label33",   "Button1",   "Label23"};
        const QStringList display = {"ComboBox6", "Label11", "Label12", "ComboBox7", "ComboBox8"};
        const QStringList dials = {"CheckBox5", "ComboBox11", "ComboBox12", "CheckBox10", "Label24"};
        const QStringList address = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};

        QTest::newRow("dial-only order")
            << QStringList{}
            << head + QStringList{"Button1", "Label23"} + dials + QStringList{"RadioButton4"} + address;
        // With no lighting chosen, both lighting buttons are stops, RadioButton2 first.
        QTest::newRow("conversion, no lighting chosen")
            << QStringList{"RadioButton3"}
            << head + QStringList{"RadioButton2", "RadioButton1"} + display + extras + dials +
                   QStringList{"RadioButton3"} + address;
        QTest::newRow("conversion with normal lighting")
            << QStringList{"RadioButton3", "RadioButton1"}
            << head + QStringList{"RadioButton1"} + display + extras + dials + QStringList{"RadioButton3"} +
                   address;
        // Transillumination locks both dial boxes and the dial colour.
        QTest::newRow("conversion with transillumination")
            << QStringList{"RadioButton3", "RadioButton2"}
            << head + QStringList{"RadioButton2"} + display + extras + QStringList{"ComboBox12", "Label24"} +
                   QStringList{"RadioButton3"} + address;
    }

    void focusChainInEachOrderKind()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, expected);
        TestWindow w;
        QVERIFY(activeAfter(w, clicks));
        w.window.widget("PageControl1")->setFocus(Qt::TabFocusReason);

        QCOMPARE(walk(w), expected);
        QStringList backwards = walk(w, Qt::ShiftModifier);
        // The backward walk starts at the same first control, so reversing all but the first entry
        // gives the forward order: forward A,B,C walks back as A,C,B, which reverses from index 1
        // to A,B,C.
        std::reverse(backwards.begin() + 1, backwards.end());
        QCOMPARE(backwards, expected);

        for (const QString& control : expected) {
            // The result is used without a null check, so every name in expected must have a
            // description.
            const form::ControlDescription* d = form::findControl(control.toStdString());
            QWidget* widget = w.window.widget(control);
            // The page control is reached at its tab bar, which is read out by its one tab.
            if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
                widget = tabs->tabBar();
                QCOMPARE(QAccessible::queryAccessibleInterface(widget)->child(0)->text(QAccessible::Name),
                         QString("Tachoumbau"));
            } else {
                QVERIFY2(!announced(widget).trimmed().isEmpty(), qPrintable(control + " has no name"));
            }
            // The role must match what roleOf derives from the kind, with a control counted as a
            // link when it is an info link or has a non-empty link part.
            QVERIFY2(QAccessible::queryAccessibleInterface(widget)->role() ==
                         roleOf(d->kind, d->infoLink || !d->linkPart.empty()),
                     qPrintable(control + " has another role"));
        }
    }

    // The keyboard alone orders what the mouse orders.
    void keyboardOrderIsTheMouseOrder()
    {
        // Each order is made in its own window inside its own scope, so the first window is gone
        // before the second one is built.
        QString byKeyboard;
        {
            TestWindow w;
            byKeyboard = orderByKeyboard(w);
            QCOMPARE(w.mismatch(), QString());
        }
        QString byMouse;
        {
            TestWindow w;
            byMouse = orderByMouse(w);
        }
        QCOMPARE(byKeyboard, byMouse);
        // section drops everything up to the first CRLF, that is the header line, and the
        // remaining line splits into its 30 values; values 25 to 29 are the address.
        const QStringList values = byMouse.section(QLatin1String("\r\n"), 1).split(QLatin1Char(','));
        QCOMPARE(values.size(), 30);
        // Conversion, transillumination, inverted displays, pointer-tip LEDs, the typed scale start.
        QCOMPARE(values[7], QString("1"));
        QCOMPARE(values[9], QString("1"));
        QCOMPARE(values[11], QString("1"));
        QCOMPARE(values[20], QString("1"));
        QCOMPARE(values[0], QString("0"));
        QCOMPARE(values.mid(25), kAddress);
    }

    void conversionChosenWithTheArrowKeys()
    {
        TestWindow w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Focusing the dial-only button and pressing Right must both move the focus to the
        // conversion button and check it, which unlocks GroupBox2.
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

    // An arrow key moves within the model's group only: to the button it points at, which is chosen
    // if the button left was the chosen one. Every other arrow key changes nothing.
    void arrowKeysStayInTheirGroup_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("checked");

        // A Move gives the button focused, the key pressed, the button expected to hold the focus
        // afterwards and the sorted list of radio buttons expected to be checked.
        struct Move {
            const char* from;
            Qt::Key key;
            const char* to;
            QStringList checked;
        };
        struct Setup {
            const char* name;
            QStringList clicks;
            std::vector<Move> moves;
        };
        // The order-kind buttons lie side by side. Qt aims at the buttons' centres, and the lighting
        // buttons differ in width, so Left and Right also reach the other lighting button.
        const QStringList conversion = {"RadioButton3"};
        const QStringList dialOnly = {"RadioButton4"};
        const QStringList normalLighting = {"RadioButton1", "RadioButton3"};
        const QStringList transillumination = {"RadioButton2", "RadioButton3"};
        const Setup setups[] = {
            {"dial-only",
             {},
             {{"RadioButton4", Qt::Key_Right, "RadioButton3", conversion},
              {"RadioButton3", Qt::Key_Left, "RadioButton4", dialOnly}}},
            {"conversion",
             {"RadioButton3"},
             {{"RadioButton4", Qt::Key_Right, "RadioButton3", conversion},
              {"RadioButton3", Qt::Key_Left, "RadioButton4", dialOnly},
              {"RadioButton1", Qt::Key_Down, "RadioButton2", conversion},
              {"RadioButton1", Qt::Key_Left, "RadioButton2", conversion},
              {"RadioButton2", Qt::Key_Up, "RadioButton1", conversion},
              {"RadioButton2", Qt::Key_Right, "RadioButton1", conversion}}},
            {"conversion with normal lighting",
             {"RadioButton3", "RadioButton1"},
             {{"RadioButton4", Qt::Key_Right, "RadioButton3", normalLighting},
              {"RadioButton3", Qt::Key_Left, "RadioButton4", dialOnly},
              {"RadioButton1", Qt::Key_Down, "RadioButton2", transillumination},
              {"RadioButton1", Qt::Key_Left, "RadioButton2", transillumination},
              {"RadioButton2", Qt::Key_Up, "RadioButton1", normalLighting},
              {"RadioButton2", Qt::Key_Right, "RadioButton1", normalLighting}}},
        };
        // Each key is paired with the name used in the row titles.
        const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_Up, "Up"}, {Qt::Key_Down, "Down"}, {Qt::Key_Left, "Left"}, {Qt::Key_Right, "Right"}};

        // Three setups times four start buttons times four keys gives 48 rows, named like
        // "conversion, RadioButton1, Down". A combination without a Move gets an empty focus and
        // an empty checked list.
        for (const Setup& setup : setups) {
            for (const char* start : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
                for (const auto& [key, keyName] : keys) {
                    const auto move =
                        std::find_if(setup.moves.begin(), setup.moves.end(), [&](const Move& m) {
                            return std::string_view(m.from) == start && m.key == key;
                        });
                    // No focus given: everything stays as it was before the key.
                    const bool moved = move != setup.moves.end();
                    QTest::addRow("%s, %s, %s", setup.name, start, keyName)
                        << setup.clicks << QString(start) << int(key)
                        << (moved ? QString(move->to) : QString()) << (moved ? move->checked : QStringList());
                }
            }
        }
    }

    void arrowKeysStayInTheirGroup()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, focused);
        QFETCH(QStringList, checked);
        TestWindow w;
        QVERIFY(activeAfter(w, clicks));
        // In a dial-only order the lighting buttons are locked and cannot take the focus.
        QWidget* button = w.window.widget(start);
        // A locked button refuses the focus, so hasFocus has to equal isEnabled; the key below is
        // sent to the button either way.
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(button->hasFocus(), button->isEnabled());
        // A row with no Move expects nothing to change, so the expected focus and checked buttons
        // are captured here, just before the key.
        if (focused.isEmpty()) {
            focused = controlOf(w, QApplication::focusWidget());
            checked = checkedRadioButtons(w);
        }

        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(controlOf(w, QApplication::focusWidget()), focused);
        QCOMPARE(checkedRadioButtons(w), checked);
        QCOMPARE(w.mismatch(), QString());
        // After every key, each radio button's Qt tab stop still agrees with the model.
        QCOMPARE(radioButtonWithoutItsTabStop(w), QString());
    }

    void spaceTicksAndEnterTypesNothing()
    {
        TestWindow w;
        QWidget* box = w.window.widget("CheckBox1");
        // Space ticks the check box in the model; the window is never activated for this test.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(w.form.CheckBox1.checked());
        QTest::keyClick(w.window.widget("ComboBox1"), Qt::Key_Return);
        // Return in the combo box must leave the model's text empty, so Enter types nothing into
        // it.
        QCOMPARE(w.form.ComboBox1.text(), std::string());
        QCOMPARE(w.mismatch(), QString());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot, feeding each
// test the rows from its _data slot.
QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
