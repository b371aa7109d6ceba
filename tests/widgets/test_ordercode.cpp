// "Bestellcode Kopieren" through the real button onto the real clipboard, and what the address
// fields let into the code.

#include "ordertext.h"
#include "testwindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace {

// Every copied code must start with this header line.
const QString kHeader = QString::fromStdString(ordertext::headerLine());
const QString kConfirmation = "Der Bestellcode wurde in die Zwischenablage Kopiert. Bitte in eine E-Mail mit "
                              "Bearbeiten/Einfügen einfügen.";

} // namespace

class OrderCodeTest : public QObject {
    Q_OBJECT

private slots:
    void copiesTheExactCodeEveryTime()
    {
        TestWindow w;
        w.tick();
        // The clipboard is overwritten before each round, so an earlier copy cannot pass the
        // comparison, and each round must add exactly one confirmation message.
        for (int round = 0; round < 2; ++round) {
            QGuiApplication::clipboard()->setText("something else");
            w.click("Button1");
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     QString::fromStdString(ordertext::untouchedCode()));
            QCOMPARE(w.fakes.messages.shown.size(), std::size_t(round + 1));
            QCOMPARE(QString::fromStdString(w.fakes.messages.shown.back()), kConfirmation);
        }
    }

    void addressFieldsKeepTheCodeInItsThirtyValues()
    {
        TestWindow w;
        w.tick();
        TestWindow::type(w.get<QLineEdit>("Edit1"), "Jürgen");
        // The trailing comma is dropped, so the field holds "Weiß".
        TestWindow::type(w.get<QLineEdit>("Edit2"), "Weiß,");
        // The comma is dropped and its following space stays, which gives "Hauptstr. 5 Hinterhaus"
        // with a single space.
        QTest::keyClicks(w.get<QLineEdit>("Edit3"), "Hauptstr. 5, Hinterhaus");
        // Six digits are typed but only five are kept, which gives "12345".
        QTest::keyClicks(w.get<QLineEdit>("Edit4"), "123456");
        auto* town = w.get<QLineEdit>("Edit5");
        // The pasted comma goes, and "\r\n" becomes one space, which gives "Bad Wörth am Main"
        // with the caret at the end.
        QGuiApplication::clipboard()->setText("Bad Wörth,\r\nam Main");
        QTest::keyClick(town, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(w.get<QLineEdit>("Edit2")->text(), QString("Weiß"));
        QCOMPARE(w.get<QLineEdit>("Edit3")->text(), QString("Hauptstr. 5 Hinterhaus"));
        QCOMPARE(w.get<QLineEdit>("Edit4")->text(), QString("12345"));
        QCOMPARE(town->text(), QString("Bad Wörth am Main"));
        QCOMPARE(town->cursorPosition(), town->text().size());
        QCOMPARE(w.mismatch(), QString());

        w.click("Button1");
        const QString code = QGuiApplication::clipboard()->text();
        QVERIFY(code.startsWith(kHeader));
        // 29 commas after the header make thirty values, and the last five are the address fields
        // in order.
        QCOMPARE(code.mid(kHeader.size()).count(','), 29);
        QVERIFY(code.endsWith(",Jürgen,Weiß,Hauptstr. 5 Hinterhaus,12345,Bad Wörth am Main"));
    }

    void rejectedKeyLeavesTheCaretWhereItWas()
    {
        TestWindow w;
        auto* street = w.get<QLineEdit>("Edit3");
        QTest::keyClicks(street, "Am Ring 5");
        street->setCursorPosition(2);
        // The rejected comma must leave the text and the caret at 2 untouched, so the next "x"
        // lands at 2 and gives "Amx Ring 5".
        QTest::keyClicks(street, ",");
        QCOMPARE(street->text(), QString("Am Ring 5"));
        QCOMPARE(street->cursorPosition(), 2);
        QTest::keyClicks(street, "x");
        QCOMPARE(street->text(), QString("Amx Ring 5"));
        // The form model's field must match the widget.
        QCOMPARE(w.form.Edit3.text(), std::string("Amx Ring 5"));
    }
};

QTEST_MAIN(OrderCodeTest)
#include "test_ordercode.moc"
