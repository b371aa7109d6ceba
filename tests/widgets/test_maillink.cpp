// The shop's address in the hint beside the button, through the real label: one click puts the
// code on the real clipboard and hands one mailto: address to the browser service, whose body
// Qt's URL parser reads back as exactly that code, whatever the address fields hold.

#include "links/mailto.h"
#include "ordertext.h"
#include "testwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kMailbox =
    QString::fromUtf8(links::orderMailbox().data(), static_cast<qsizetype>(links::orderMailbox().size()));

// Where the mailbox stands in the label: its first letters.
QPoint onTheAddress(QWidget* label)
{
    return {4, label->height() / 2};
}

// The mail a mailto: address asks for, as Qt's URL parser reads it: recipient, subject, body.
struct Mail {
    bool valid = false;
    QString to;
    QString subject;
    QString body;
    qsizetype fields = 0;
};

Mail parsed(const QUrl& url)
{
    const QUrlQuery query(url);
    return {url.isValid() && url.scheme() == QLatin1String("mailto"), url.path(QUrl::FullyDecoded),
            query.queryItemValue("subject", QUrl::FullyDecoded),
            query.queryItemValue("body", QUrl::FullyDecoded), query.queryItems().size()};
}

} // namespace

class MailLinkTest : public QObject {
    Q_OBJECT

private slots:
    void oneClickCopiesTheCodeAndOpensOneMail()
    {
        TestWindow w;
        w.tick();
        QGuiApplication::clipboard()->setText("something else");
        QWidget* label = w.window.widget("Label23");
        QTest::mouseClick(label, Qt::LeftButton, {}, onTheAddress(label));

        const QString code = QGuiApplication::clipboard()->text();
        QCOMPARE(code, QString::fromStdString(ordertext::untouchedCode()));
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(1));
        const Mail mail = parsed(QUrl(QString::fromStdString(w.fakes.browser.opened[0]), QUrl::StrictMode));
        QVERIFY(mail.valid);
        QCOMPARE(mail.to, kMailbox);
        QCOMPARE(mail.subject, QString("Bestellung Tachoumbau"));
        QCOMPARE(mail.body, code);
        QCOMPARE(mail.fields, 2);
        QVERIFY(w.fakes.messages.shown.empty());
        QCOMPARE(w.mismatch(), QString());
    }

    // Only the mailbox is the link; " schicken." reads on as plain text.
    void theRestOfTheSentenceIsNoLink()
    {
        TestWindow w;
        QWidget* label = w.window.widget("Label23");
        const QPoint end(label->width() - 3, label->height() / 2);
        QTest::mouseClick(label, Qt::LeftButton, {}, end);
        QVERIFY(w.fakes.browser.opened.empty());
        QTest::mouseMove(label, end);
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseMove(label, onTheAddress(label));
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        // A press on the link let go beside it takes the click back, as for the info links.
        QTest::mousePress(label, Qt::LeftButton, {}, onTheAddress(label));
        QTest::mouseRelease(label, Qt::LeftButton, {}, end);
        QVERIFY(w.fakes.browser.opened.empty());
    }

    void reachedByTabAfterTheButtonAndOpenedByEnterOrSpace()
    {
        TestWindow w;
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.tabTo("Button1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.window.widget("Label23"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(2));
    }

    void aLinkForAssistiveTechnology()
    {
        TestWindow w;
        QWidget* label = w.window.widget("Label23");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Link);
        QCOMPARE(face->text(QAccessible::Name), kMailbox);
        QVERIFY(face->text(QAccessible::Description).contains(kMailbox));
        QVERIFY(face->text(QAccessible::Description).contains("Zwischenablage"));
        QVERIFY(face->state().focusable);
        QVERIFY(face->state().linked);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(1));
    }

    void noMailProgramIsReported()
    {
        TestWindow w;
        w.fakes.browser.works = false;
        QWidget* label = w.window.widget("Label23");
        QTest::mouseClick(label, Qt::LeftButton, {}, onTheAddress(label));
        QCOMPARE(w.fakes.messages.shown,
                 std::vector<std::string>{"Das E-Mail-Programm konnte nicht geöffnet werden. Der Bestellcode "
                                          "liegt in der Zwischenablage; bitte in eine E-Mail an " +
                                          std::string(links::orderMailbox()) + " einfügen und abschicken."});
        QVERIFY(
            QGuiApplication::clipboard()->text().startsWith(QString::fromStdString(ordertext::headerLine())));
    }

    // The label and the button stay where they were designed.
    void theHintKeepsItsPlace()
    {
        TestWindow w;
        QCOMPARE(w.window.widget("Label23")->geometry(), QRect(288, 40, 159, 13));
        QCOMPARE(w.window.widget("Button1")->geometry(), QRect(160, 19, 121, 25));
        QCOMPARE(w.get<QLabel>("Label23")->text(), kMailbox + " schicken.");
    }

    void everyAddressComesBackExactly_data()
    {
        QTest::addColumn<QStringList>("address");
        QTest::newRow("umlauts") << QStringList{"Jürgen", "Weiß-Öztürk", "Straße 5ä", "01067", "München"};
        QTest::newRow("delimiters") << QStringList{"A&B", "Wer?", "100% Tacho", "1=2#", "Bad+Au"};
        QTest::newRow("spaces") << QStringList{" ", "von der  Heide", " Am Markt 1 ", "", "St. Ingbert "};
        QTest::newRow("quotes") << QStringList{"\"Max\"", "O'Neil", "a\\b", "<x>", "{[|]}"};
        QTest::newRow("beyond latin") << QStringList{"😀", "שלום", "مرحبا", "\u202Eabc", "e\u0301"};
        // Commas and line breaks in a paste are taken out by the model.
        QTest::newRow("pasted lines") << QStringList{"Hans,\r\nPeter", "a\nb", "c\rd", "12,345", "x\u2028y"};
        QString street;
        while (street.size() < 1024 * 1024)
            street += "Hauptstraße 12, Hinterhaus\r\n%20&body=";
        QTest::newRow("1 MiB street") << QStringList{"Max", "Müller", street, "12345", "Köln"};
    }

    void everyAddressComesBackExactly()
    {
        QFETCH(QStringList, address);
        TestWindow w;
        const char* const edits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
        for (int i = 0; i < 5; ++i) {
            auto* edit = static_cast<form::Edit*>(w.form.findControl(edits[i]));
            edit->userReplace(0, 0, address[i].toStdString());
        }
        QWidget* label = w.window.widget("Label23");
        QTest::mouseClick(label, Qt::LeftButton, {}, onTheAddress(label));

        // The order text, as "Bestellcode Kopieren" builds it.
        w.form.Button1.userClick();
        const QString code = QGuiApplication::clipboard()->text();
        QCOMPARE(code.section(',', 25).split(',').size(), 5);
        QCOMPARE(w.fakes.browser.opened.size(), std::size_t(1));
        const QUrl url(QString::fromStdString(w.fakes.browser.opened[0]), QUrl::StrictMode);
        const Mail mail = parsed(url);
        QVERIFY(mail.valid);
        QCOMPARE(mail.to, kMailbox);
        QCOMPARE(mail.subject, QString("Bestellung Tachoumbau"));
        QVERIFY(mail.body == code);
        QCOMPARE(mail.fields, 2);
        // And as the desktop's mail handler gets it, in the encoded form.
        QVERIFY(parsed(QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode)).body == code);
    }
};

QTEST_MAIN(MailLinkTest)
#include "test_maillink.moc"
