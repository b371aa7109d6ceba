// Typing into and picking from the editable combo boxes goes through the model's rules, and
// Qt's own decisions about index and text never stand.

#include "testwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>

namespace {

// Counts the change events of a combo box while keeping its bound handler.
void countChanges(form::ComboBox& combo, int& count)
{
    // The old handler is copied in, so the window still reacts after the count goes up; `count` is
    // held by reference and must outlive every change the box raises.
    combo.OnChange = [handler = combo.OnChange, &count](form::Control* sender) {
        ++count;
        if (handler)
            handler(sender);
    };
}

// One step of the typing table: a text typed as keystrokes, or one key with modifiers.
struct Key {
    QString text; // typed as it stands, unless `key` is set
    // Key_unknown marks a text step; any other key is pressed once with `modifiers`.
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

// Declared so QList<Key> can be a QTest data column.
Q_DECLARE_METATYPE(QList<Key>)

class ComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    // `highlighted` is the selected completion tail, `index` the item both Qt and the model must
    // hold, `changes` the OnChange calls. "2" in ComboBox1 completes to "20km/h" with "0km/h"
    // selected, item 1, one change; "20" lands on the same item, so its second key raises nothing.
    void typing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("changes");

        QTest::newRow("2 completes 20km/h") << "ComboBox1" << QList<Key>{{"2"}} << "20km/h"
                                            << "0km/h" << 1 << 1;
        QTest::newRow("0 completes 0 km/h") << "ComboBox1" << QList<Key>{{"0"}} << "0 km/h"
                                            << " km/h" << 0 << 1;
        QTest::newRow("same item again raises nothing") << "ComboBox1" << QList<Key>{{"20"}} << "20km/h"
                                                        << "km/h" << 1 << 1;
        QTest::newRow("case and umlaut") << "ComboBox11" << QList<Key>{{"W"}} << "Weiß"
                                         << "eiß" << 1 << 1;
        // "6" picks one item and "65" another, item 3, so two changes.
        QTest::newRow("other item on the next key") << "ComboBox3" << QList<Key>{{"65"}} << "6500 U/Min"
                                                    << "00 U/Min" << 3 << 2;
        QTest::newRow("no match types the key") << "ComboBox1" << QList<Key>{{"x"}} << "x"
                                                << "" << -1 << 1;
        // Backspace removes only the highlighted tail; the "2" left names no item, so the index
        // goes to -1 with a second change.
        QTest::newRow("backspace clears the highlight")
            << "ComboBox1" << QList<Key>{{"2"}, {{}, Qt::Key_Backspace}} << "2"
            << "" << -1 << 2;
        // The typed "mo" stays lower case while the item supplies the rest.
        QTest::newRow("typed letters keep their case")
            << "ComboBox5" << QList<Key>{{"m"}, {{}, Qt::Key_Backspace}, {"o"}} << "motometer"
            << "tometer" << 2 << 3;
        // Ctrl+A selects the typed "x", and "2" replaces it before completing.
        QTest::newRow("select all, then 2 over a typed text")
            << "ComboBox1" << QList<Key>{{"x"}, {{}, Qt::Key_A, Qt::ControlModifier}, {"2"}} << "20km/h"
            << "0km/h" << 1 << 2;
        QTest::newRow("arrow down picks, the next key completes over it")
            << "ComboBox1" << QList<Key>{{{}, Qt::Key_Down}, {"2"}} << "20km/h"
            << "0km/h" << 1 << 2;
        // With the caret in front of "x", the "5" is matched alone, finds no item, and "5x" stays.
        QTest::newRow("caret moved back: the candidate is the text before it")
            << "ComboBox3" << QList<Key>{{"x"}, {{}, Qt::Key_Home}, {"5"}} << "5x"
            << "" << -1 << 2;
    }

    void typing()
    {
        QFETCH(QString, box);
        QFETCH(QList<Key>, keys);
        TestWindow w;
        // The named control must exist and be a combo box; neither is checked.
        form::ComboBox& model = static_cast<form::ComboBox&>(*w.form.findControl(box.toStdString()));
        int changes = 0;
        countChanges(model, changes);
        auto* combo = w.get<QComboBox>(box.toLatin1().constData());

        for (const Key& key : keys) {
            if (key.key == Qt::Key_unknown)
                QTest::keyClicks(combo, key.text);
            else
                QTest::keyClick(combo, key.key, key.modifiers);
        }

        QTEST(combo->lineEdit()->text(), "text");
        QTEST(combo->lineEdit()->selectedText(), "highlighted");
        QTEST(combo->currentIndex(), "index");
        // Qt's index and the model's are checked against the same column, so they must agree.
        QTEST(model.itemIndex(), "index");
        QTEST(changes, "changes");
        QCOMPARE(w.mismatch(), QString());
    }

    void typedStartSpeedFillsTheEndSpeedList()
    {
        TestWindow w;
        QTest::keyClicks(w.get<QComboBox>("ComboBox1"), "2");
        auto* end = w.get<QComboBox>("ComboBox2");
        // The start "20km/h" gives an end list of three items, the last "260 km/h".
        QCOMPARE(end->count(), 3);
        QCOMPARE(end->itemText(2), QString("260 km/h"));
        // Qt would show the first item of a list added to an empty box.
        QCOMPARE(end->currentIndex(), -1);
        QCOMPARE(end->currentText(), QString());

        // Completing ComboBox3 to "6000 U/Min" makes ComboBox4 show "7000 U/Min".
        QTest::keyClicks(w.get<QComboBox>("ComboBox3"), "6");
        QCOMPARE(w.get<QComboBox>("ComboBox3")->currentText(), QString("6000 U/Min"));
        QCOMPARE(w.get<QComboBox>("ComboBox4")->currentText(), QString("7000 U/Min"));
        QCOMPARE(w.mismatch(), QString());
    }

    void pickFromTheDropDownList()
    {
        TestWindow w;
        int changes = 0;
        countChanges(w.form.ComboBox1, changes);
        auto* combo = w.get<QComboBox>("ComboBox1");
        // QTRY waits, since the popup neither opens nor closes within the call.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // Row 1 is clicked at its centre, the item "2" would complete to.
        const QRect item = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());

        // One change for the pick, and the end list is filled as after typing.
        QCOMPARE(changes, 1);
        QCOMPARE(w.form.ComboBox1.itemIndex(), 1);
        QCOMPARE(combo->currentText(), QString("20km/h"));
        QCOMPARE(w.get<QComboBox>("ComboBox2")->count(), 3);
        QCOMPARE(w.mismatch(), QString());
    }

    void replacedListKeepsItsTextAndStaysUnselected()
    {
        TestWindow w;
        auto* start = w.get<QComboBox>("ComboBox1");
        auto* end = w.get<QComboBox>("ComboBox2");
        QTest::keyClicks(start, "0");
        QTest::keyClicks(end, "22");
        QCOMPARE(end->currentText(), QString("220 km/h"));
        QCOMPARE(end->currentIndex(), 1);

        // Retyping the start replaces the end list: "220 km/h" is still item 1 and stays as the
        // text, yet no item is selected.
        QTest::keyClick(start, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(start, "2");
        QCOMPARE(end->itemText(1), QString("220 km/h"));
        QCOMPARE(end->currentText(), QString("220 km/h"));
        QCOMPARE(end->currentIndex(), -1);

        // Qt picks the item that matches the edit when editing ends; the model's -1 stays.
        QTest::keyClick(end, Qt::Key_Return);
        // The focus change runs only if the window becomes active; otherwise the checks cover the
        // Return key alone.
        w.window.activateWindow();
        if (QTest::qWaitForWindowActive(&w.window)) {
            end->setFocus();
            w.window.widget("Edit1")->setFocus();
        }
        QCOMPARE(end->currentIndex(), -1);
        QCOMPARE(w.form.ComboBox2.itemIndex(), -1);
        QCOMPARE(w.mismatch(), QString());
    }

    void pasteAndCutGoThroughTheModel()
    {
        TestWindow w;
        auto* combo = w.get<QComboBox>("ComboBox5");
        int changes = 0;
        countChanges(w.form.ComboBox5, changes);
        // The paste turns the CRLF into one space and, matching no item, leaves the index at -1.
        QGuiApplication::clipboard()->setText("VD\r\nO");
        QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.form.ComboBox5.text(), std::string("VD O"));
        QCOMPARE(combo->currentText(), QString("VD O"));
        QCOMPARE(w.form.ComboBox5.itemIndex(), -1);

        // Select all and cut empties the text into the clipboard; with the paste that makes two
        // changes.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("VD O"));
        QCOMPARE(w.form.ComboBox5.text(), std::string());
        QCOMPARE(changes, 2);
        QCOMPARE(w.mismatch(), QString());
    }

    void otherEditsOfTheLineReachTheModel()
    {
        TestWindow w;
        auto* combo = w.get<QComboBox>("ComboBox1");
        // "x" matches no item, so the line holds one word for Ctrl+Backspace to delete.
        QTest::keyClicks(combo, "x");
        // Ctrl+Backspace deletes a word inside Qt's edit; the model must learn of it.
        QTest::keyClick(combo, Qt::Key_Backspace, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(w.form.ComboBox1.text(), std::string());
        QCOMPARE(w.mismatch(), QString());
    }

    void composedTextCompletesLikeTypedText()
    {
        TestWindow w;
        auto* combo = w.get<QComboBox>("ComboBox11");
        // An input-method commit of "W" completes like the typed "W" row of the typing table.
        QInputMethodEvent composed;
        composed.setCommitString("W");
        QApplication::sendEvent(combo, &composed);
        QCOMPARE(combo->currentText(), QString("Weiß"));
        QCOMPARE(combo->lineEdit()->selectedText(), QString("eiß"));
        QCOMPARE(w.form.ComboBox11.itemIndex(), 1);
        QCOMPARE(w.mismatch(), QString());
    }

    void disabledBoxTakesNoKeys()
    {
        TestWindow w;
        auto* combo = w.get<QComboBox>("ComboBox6"); // in the locked conversion group
        // The keys are ignored, so neither the item nor the text changes.
        QTest::keyClicks(combo, "b");
        QCOMPARE(w.form.ComboBox6.itemIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
    }
};

QTEST_MAIN(ComboBoxTest)
#include "test_combobox.moc"
