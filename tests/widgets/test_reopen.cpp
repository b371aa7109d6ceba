// Orders opened again in the real window: a file or a text dropped on it, and the file named on
// the command line. A good order shows in every widget with its price; anything else leaves
// every control as it was and says why.

#include "app/orderopening.h"
#include "mailfixtures.h"
#include "order/ordercode.h"
#include "ordertext.h"
#include "testwindow.h"
#include "view/window/orderdroptarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

using ordertext::codeOf;
using ordertext::valuesOf;

// Every state of every control of the model, to tell whether anything changed.
QString stateOf(const TForm1& form)
{
    QString state;
    for (const form::ControlDescription& d : form::controls()) {
        const form::Control* c = form.findControl(d.name);
        state +=
            QString::fromStdString(c->name()) + (c->enabled() ? " e" : " -") + (c->visible() ? "v" : "-");
        if (auto* box = dynamic_cast<const form::CheckBox*>(c))
            state += box->checked() ? " x" : " o";
        if (auto* radio = dynamic_cast<const form::RadioButton*>(c))
            state += radio->checked() ? " x" : " o";
        if (auto* combo = dynamic_cast<const form::ComboBox*>(c)) {
            state += " " + QString::number(combo->itemIndex()) + " " + QString::fromStdString(combo->text());
            for (const std::string& item : combo->items())
                state += "|" + QString::fromStdString(item);
        }
        if (auto* edit = dynamic_cast<const form::Edit*>(c))
            state += " " + QString::fromStdString(edit->text());
        if (auto* label = dynamic_cast<const form::Label*>(c))
            state += " " + QString::fromStdString(label->caption());
        state += "\n";
    }
    return state;
}

// The real window with its drop target wired as the program wires it.
struct DropWindow {
    TestWindow w;
    view::OrderDropTarget drops{w.window, [this](const view::Dropped& dropped) {
                                    app::openDroppedOrder(w.form, w.platform.messages, dropped.files,
                                                          dropped.elsewhere, dropped.text);
                                }};
    DropWindow()
    {
        w.tick();
        // A customer who has started an order of their own.
        w.click("RadioButton3");
        w.click("RadioButton1");
        w.form.Edit2.userReplace(0, 0, "Schulz");
        w.tick(2);
    }

    // Drags `data` over `target` and lets go; false when the target would not take it.
    bool drop(QWidget* target, std::unique_ptr<QMimeData> data)
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // The order opens once the drop is over.
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }

    bool dropFile(QWidget* target, const QString& path)
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(path)});
        return drop(target, std::move(data));
    }
};

QString written(QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
}

} // namespace

class ReopenTest : public QObject {
    Q_OBJECT

private slots:
    void aDroppedMailOpensItsOrderInEveryWidget()
    {
        DropWindow d;
        QVERIFY(d.dropFile(&d.w.window, QString::fromStdString(mailfixtures::kDir + "/windows-1252.eml")));
        QVERIFY(d.w.fakes.messages.shown.empty());
        QCOMPARE(valuesOf(d.w.form), mailfixtures::kOrder);
        QCOMPARE(d.w.mismatch(), QString());
        QCOMPARE(d.w.get<QLabel>("Label19")->text(), QString("170 €"));
        QCOMPARE(d.w.get<QComboBox>("ComboBox2")->currentText(), QString("240 km/h"));
        QCOMPARE(d.w.get<QLineEdit>("Edit5")->text(), QString("München"));
    }

    // Flowed lines with DelSp (Apple Mail's form) joined as the mail program meant them; a line
    // broken where the reader cannot know whether a space was lost opens with a hint naming the
    // field.
    void aMailWrappedByItsMailProgramOpensAsTheCustomerTypedIt()
    {
        DropWindow d;
        // 8-bit, so that the build without a MIME library (Windows) reads it as well.
        QVERIFY(d.dropFile(
            &d.w.window,
            QString::fromStdString(mailfixtures::kDir + "/programs/wrapped/flowed-delsp-at-space.eml")));
        QVERIFY(d.w.fakes.messages.shown.empty());
        QCOMPARE(valuesOf(d.w.form), mailfixtures::kOrder);
        QCOMPARE(d.w.mismatch(), QString());

        DropWindow wrapped;
        QVERIFY(
            wrapped.dropFile(&wrapped.w.window,
                             QString::fromStdString(mailfixtures::kDir +
                                                    "/programs/wrapped/fixed-break-space-at-line-end.eml")));
        QCOMPARE(valuesOf(wrapped.w.form), mailfixtures::kOrder);
        QCOMPARE(wrapped.w.fakes.messages.shown.size(), std::size_t(1));
        const std::string& hint = wrapped.w.fakes.messages.shown.front();
        QVERIFY2(hint.find("ist geöffnet") != std::string::npos, hint.c_str());
        QVERIFY2(hint.find("Position 27 (Straße + Hausnummer)") != std::string::npos, hint.c_str());
    }

    // A file dropped on an address field opens too, rather than its name landing in the field.
    void aFileDroppedOnAnAddressFieldOpens()
    {
        DropWindow d;
        QTemporaryDir dir;
        const QString path = written(dir, "bestellung.txt", codeOf(mailfixtures::kOrder) + "\r\n");
        QVERIFY(d.dropFile(d.w.window.widget("Edit3"), path));
        QCOMPARE(valuesOf(d.w.form), mailfixtures::kOrder);
        QCOMPARE(d.w.mismatch(), QString());
    }

    void aDroppedTextOpens()
    {
        DropWindow d;
        auto data = std::make_unique<QMimeData>();
        data->setText(QString::fromStdString("Hallo,\r\n\r\n" + codeOf(mailfixtures::kOrder) + "\r\n"));
        QVERIFY(d.drop(d.w.window.widget("Label1"), std::move(data)));
        QCOMPARE(valuesOf(d.w.form), mailfixtures::kOrder);
        QCOMPARE(d.w.mismatch(), QString());
    }

    // Any other text dropped on an address field is the field's, as it always was.
    void aPlainTextDroppedOnAnAddressFieldIsLeftToIt()
    {
        DropWindow d;
        const QString before = stateOf(d.w.form);
        auto data = std::make_unique<QMimeData>();
        data->setText("Hauptstraße 5");
        auto* street = d.w.get<QLineEdit>("Edit3");
        d.drop(street, std::move(data));
        QVERIFY(d.w.fakes.messages.shown.empty());
        QCOMPARE(street->text(), QString("Hauptstraße 5"));
        QCOMPARE(QString::fromStdString(d.w.form.Edit3.text()), street->text());
        QCOMPARE(stateOf(d.w.form).remove("Hauptstraße 5"), before);
    }

    void whatCannotBeOpenedChangesNoControl_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString invalid = QString::fromStdString(codeOf(std::vector<std::string>(30, "x")) + "\r\n");
        QTest::newRow("damaged file")
            << QStringList{"damaged.eml"} << invalid << "ist ungültig und wird nicht geöffnet:\n• Position 0";
        QTest::newRow("file without a code")
            << QStringList{"note.txt"} << QString("Bitte rufen Sie mich an.") << "steht kein Bestellcode";
        QTest::newRow("two files") << QStringList{"a.eml", "b.eml"} << invalid << "nur eine Datei";
        QTest::newRow("text without a code")
            << QStringList{} << QString("Viele Grüße") << "In dem abgelegten Text steht kein Bestellcode";
        QTest::newRow("damaged text") << QStringList{} << invalid << "Position 0 (Anfangsgeschwindigkeit)";
    }

    void whatCannotBeOpenedChangesNoControl()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QFETCH(QString, message);
        DropWindow d;
        const QString before = stateOf(d.w.form);
        QTemporaryDir dir;
        auto data = std::make_unique<QMimeData>();
        if (files.isEmpty()) {
            data->setText(text);
        } else {
            QList<QUrl> urls;
            for (const QString& file : files)
                urls.append(QUrl::fromLocalFile(written(dir, file, text.toStdString())));
            data->setUrls(urls);
        }
        QVERIFY(d.drop(&d.w.window, std::move(data)));
        QCOMPARE(d.w.fakes.messages.shown.size(), std::size_t(1));
        const QString shown = QString::fromStdString(d.w.fakes.messages.shown[0]);
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QCOMPARE(stateOf(d.w.form), before);
        QCOMPARE(d.w.mismatch(), QString());
    }

    // Loading never sends anything anywhere: an address that is no local file is not fetched.
    void anAddressOnTheNetIsNotFetched()
    {
        DropWindow d;
        const QString before = stateOf(d.w.form);
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl("https://example.org/bestellung.eml")});
        QVERIFY(d.drop(&d.w.window, std::move(data)));
        QCOMPARE(d.w.fakes.messages.shown.size(), std::size_t(1));
        QVERIFY(d.w.fakes.browser.opened.empty());
        QCOMPARE(stateOf(d.w.form), before);
    }

    // The file named on the command line is loaded before the window is built.
    void theFileOfTheCommandLineShowsInTheFirstFrame()
    {
        FakePlatform fakes;
        TForm1 form(fakes.platform);
        QTemporaryDir dir;
        const QString path = written(dir, "bestellung.eml", codeOf(mailfixtures::kOrder) + "\r\n");
        QCOMPARE(app::openOrderFile(form, path), std::string());
        view::OrderWindow window(form);
        QCOMPARE(qobject_cast<QLabel*>(window.widget("Label19"))->text(), QString("170 €"));
        QCOMPARE(qobject_cast<QComboBox*>(window.widget("ComboBox3"))->currentText(), QString("6000 U/Min"));
        QVERIFY(qobject_cast<QCheckBox*>(window.widget("CheckBox4"))->isChecked());
        QVERIFY(window.widget("GroupBox2")->isEnabled());
        QVERIFY(fakes.messages.shown.empty());
    }
};

QTEST_MAIN(ReopenTest)
#include "test_reopen.moc"
