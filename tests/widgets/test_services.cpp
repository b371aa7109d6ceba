// The desktop services: the notice box, the clipboard and the ticker.

#include "app/noticebox.h"
#include "app/qtclipboardservice.h"
#include "app/qtmessageservice.h"
#include "app/qttickerservice.h"
#include "modalbox.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `inside` once the box is up; the test's own keys close it.
void onceOpen(std::function<void(app::NoticeBox*)> inside)
{
    // Delegates to the shared modal helper, typed for NoticeBox.
    onceModalBoxIsOpen<app::NoticeBox>(std::move(inside));
}

} // namespace

class ServicesTest : public QObject {
    Q_OBJECT

private slots:
    // The extension from the first dot on is dropped; an all-uppercase name is turned into an
    // initial capital, umlauts included, while other names keep their case.
    void titleFollowsTheProgramFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "tachoumbau"
                               << "tachoumbau";
        QTest::newRow("windows") << "Tachoumbau.exe"
                                 << "Tachoumbau";
        QTest::newRow("first dot only") << "TACHO.UMBAU.EXE"
                                        << "Tacho";
        QTest::newRow("umlaut") << "ÄNDERUNG.exe"
                                << "Änderung";
    }

    void titleFollowsTheProgramFile()
    {
        QFETCH(QString, file);
        // QTEST compares directly against the row's "title" column.
        QTEST(app::NoticeBox::titleFor(file), "title");
    }

    void enterAndEscPressOk_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("esc") << int(Qt::Key_Escape);
    }

    void enterAndEscPressOk()
    {
        QFETCH(int, key);
        app::QtMessageService messages;
        bool closed = false;
        // The callback runs while showMessage is blocked in the modal box; it checks the box and
        // then closes it with the row's key.
        onceOpen([&](app::NoticeBox* box) {
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->windowTitle(),
                     app::NoticeBox::titleFor(QCoreApplication::applicationFilePath().section('/', -1)));
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            // The flag is set inside the callback, so it proves the box was reached before
            // showMessage returned.
            closed = true;
            QTest::keyClick(box, Qt::Key(key));
        });
        messages.showMessage("Hinweis");
        QVERIFY(closed);
    }

    void ctrlCCopiesTheText()
    {
        app::QtMessageService messages;
        onceOpen([](app::NoticeBox* box) {
            // Ctrl+C copies the box's text; Return then closes the box so that showMessage can
            // return.
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Return);
        });
        messages.showMessage("Info: Nicht möglich wenn der Tacho vom Hersteller VDO ist");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Info: Nicht möglich wenn der Tacho vom Hersteller VDO ist"));
    }

    void tickerRunsWhileABoxIsOpen()
    {
        app::QtTickerService ticker;
        int ticks = 0;
        // The callback raises the count on each tick at a 100 ms interval.
        ticker.start(100, [&ticks] { ++ticks; });
        QCOMPARE(ticker.timer().interval(), 100);
        app::QtMessageService messages;
        onceOpen([&ticks](app::NoticeBox* box) {
            // The count is reset inside the box, so only ticks during the modal box count; the
            // test waits up to 3 s for two of them.
            ticks = 0;
            QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 3000);
            QTest::keyClick(box, Qt::Key_Return);
        });
        messages.showMessage("Golf 4 Zeiger müssen selbst bei Ebay besorgt werden!");
        QVERIFY(ticks >= 2);
    }

    void clipboardTakesUnicodeText()
    {
        app::QtClipboardService clipboard;
        // CRLF and non-ASCII characters must round-trip unchanged through the system clipboard.
        QVERIFY(clipboard.copyText("Bestellcode bitte per Mail Verschicken:\r\nä,ö,ü,ß,€"));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Bestellcode bitte per Mail Verschicken:\r\nä,ö,ü,ß,€"));
    }
};

QTEST_MAIN(ServicesTest)
#include "test_services.moc"
