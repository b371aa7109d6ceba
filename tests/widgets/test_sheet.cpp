// The order sheet as the customer gets it from the window, read back by tools of its own:
// pdftotext finds the address, the options and the price in the PDF, pdftoppm renders the page
// and zbarimg decodes its QR code to exactly the text the clipboard receives. Built for Windows,
// the test runs under wine, where those Linux tools cannot run: there it leaves each sheet with
// the texts it must show and the clipboard's text in TACHO_KEEP_SHEETS, and
// scripts/windows-tests.sh reads them back on the Linux side.

#include "testwindow.h"

#include "app/orderopening.h"
#include "order/ordercode.h"
#include "view/preview/window.h"
#include "view/window/sheetactions.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// One row of the sheet test: a name, a step that puts the window into its state, the texts the PDF
// must contain, and whether the QR code should decode.
struct State {
    const char* name;
    std::function<void(TestWindow&)> set;
    QStringList shown;     // texts the PDF's text holds, whitespace folded
    bool scannable = true; // whether the QR code holds the whole code
};

// Splits on commas with no quoting, so a value cannot contain a comma; empty fields stay as empty
// strings and keep every position in place.
void load(TestWindow& w, const char* values)
{
    std::vector<std::string> list;
    QString all = QString::fromUtf8(values);
    for (const QString& value : all.split(QLatin1Char(',')))
        list.push_back(value.toStdString());
    w.form.loadOrderCode(list);
}

QString run(const QString& program, const QStringList& arguments, int* status = nullptr,
            const QByteArray& input = {})
{
    // A name with a slash is used as a path, otherwise it is looked up on PATH; a missing tool
    // stops the whole test run through qFatal.
    const QString found = program.contains('/') ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        qFatal("%s is missing: bash scripts/deps.sh test installs it", qPrintable(program));
    QProcess process;
    process.start(found, arguments);
    // Input is written and the write channel closed, so a tool reading standard input sees its
    // end.
    process.write(input);
    process.closeWriteChannel();
    // The tool gets up to 60 s; afterwards only the exit code and standard output are returned,
    // and standard error is dropped.
    process.waitForFinished(60000);
    if (status)
        *status = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString folded(QString text)
{
    // Collapses every run of whitespace, newlines included, to one space and trims the ends, so
    // line breaks in the extracted text do not matter.
    return text.simplified();
}

#ifdef Q_OS_WIN
// Windows builds do not run the Linux tools; instead the tests keep files for the other side or
// skip.
constexpr bool kHostTools = false;
#else
constexpr bool kHostTools = true;
#endif

void keep(const QString& name, const QByteArray& content)
{
    // The file goes into the folder named by TACHO_KEEP_SHEETS, and the write must cover every
    // byte.
    QFile file(qEnvironmentVariable("TACHO_KEEP_SHEETS") + "/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A long street full of non-ASCII letters; its row checks both its beginning and its end on the
// sheet.
const QString kLongStreet =
    QStringLiteral("Große Überführungsstraße zwischen den Äckern der Gemeinde Öhringen-"
                   "Möglingen hinter dem Fußballplatz, Hausnummer 17 a bis c");

} // namespace

class SheetTest : public QObject {
    Q_OBJECT

private slots:
    void sheetMatchesTheOrder_data()
    {
        QTest::addColumn<int>("state");
        // One row per state, named after the state and carrying its index.
        for (int i = 0; i < static_cast<int>(states().size()); ++i)
            QTest::newRow(states()[static_cast<std::size_t>(i)].name) << i;
    }

    void sheetMatchesTheOrder()
    {
        QFETCH(int, state);
        const State& s = states()[static_cast<std::size_t>(state)];
        TestWindow w;
        w.tick();
        // The state's step runs only after one tick of the window.
        s.set(w);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bogen.pdf"));
        QString reported;
        // The path chooser is replaced so that saving writes straight to the temporary file;
        // report captures any message, and an empty one means nothing was reported.
        w.window.sheet().choosePdfPath = [&](const QString&) { return pdf; };
        w.window.sheet().report = [&](const QString& message) { reported = message; };
        w.window.sheet().saveAsPdf();
        QCOMPARE(reported, QString());

        // The sheet carries what the button copies at that moment.
        QGuiApplication::clipboard()->clear();
        w.click("Button1");
        const QString clipboard = QGuiApplication::clipboard()->text();
        QCOMPARE(QString::fromStdString(order::codeText(w.form)), clipboard);

        // With the folder set, the PDF, the expected texts plus Label19's text, and for scannable
        // states the clipboard text are kept under the row's index.
        if (qEnvironmentVariableIsSet("TACHO_KEEP_SHEETS")) {
            const QString name = QString::number(state);
            // Any old copy is removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(qEnvironmentVariable("TACHO_KEEP_SHEETS") + "/" + name + ".pdf");
            QVERIFY(QFile::copy(pdf, qEnvironmentVariable("TACHO_KEEP_SHEETS") + "/" + name + ".pdf"));
            QStringList shown = s.shown;
            shown << w.get<QLabel>("Label19")->text();
            keep(name + ".shown", shown.join('\n').toUtf8());
            if (s.scannable)
                keep(name + ".qr", clipboard.toUtf8());
        }
        // Without the host tools the row ends here: it is skipped when no folder is named and
        // passes otherwise.
        if (!kHostTools) {
            if (!qEnvironmentVariableIsSet("TACHO_KEEP_SHEETS"))
                QSKIP("pdftotext and zbarimg run on the Linux side: TACHO_KEEP_SHEETS names the folder");
            return;
        }
        const QString text = folded(run("pdftotext", {pdf, "-"}));
        for (const QString& expected : s.shown)
            QVERIFY2(text.contains(folded(expected)), qPrintable(expected + " not in: " + text.left(3000)));
        // pdftotext joins a number and its right-aligned " €".
        QVERIFY2(QString(text).remove(' ').contains(w.get<QLabel>("Label19")->text().remove(' ')),
                 qPrintable(w.get<QLabel>("Label19")->text() + " not in: " + text.left(3000)));

        // Renders the single page at 150 dpi to bogen.png; zbarimg then prints only the decoded
        // data of the code it finds there.
        run("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, dir.filePath("bogen")});
        int status = 0;
        const QString scanned =
            run("zbarimg", {"--raw", "-q", "-Sbinary", dir.filePath("bogen.png")}, &status);
        if (s.scannable) {
            // The decoded QR text must equal the clipboard text exactly.
            QCOMPARE(scanned, clipboard);
            // The shop's reader gives the same order from the page as from the text, the page
            // named as its origin.
            int fromPage = 0;
            int fromText = 0;
            // The reader runs once on the page image and once on the clipboard text given on
            // standard input; the exit codes must match, and after each first line, which names
            // the source, the output must be identical.
            QStringList page = run(TACHO_BESTELLCODE, {dir.filePath("bogen.png")}, &fromPage).split('\n');
            QStringList typed = run(TACHO_BESTELLCODE, {"-"}, &fromText, clipboard.toUtf8()).split('\n');
            QCOMPARE(fromPage, fromText);
            QVERIFY2(page.first().contains("aus „" + dir.filePath("bogen.png") + "“"),
                     qPrintable(page.first()));
            page.removeFirst();
            typed.removeFirst();
            QCOMPARE(page, typed);
        } else {
            // For an unscannable state nothing decodes, and the sheet says instead that the code
            // is too long for a QR code.
            QCOMPARE(scanned, QString());
            QVERIFY(text.contains("zu lang für einen QR"));
        }
    }

    // A photographed sheet (JPEG), the PDF itself, and a page without a code.
    void theReaderReadsJpegAndPdfAndSaysWhenThereIsNoCode()
    {
        if (!kHostTools)
            QSKIP("bestellcode.exe reads no images: zbar has no Windows build here");
        TestWindow w;
        w.tick();
        load(w, "0,0,0,0,0,0,1,0,0,0,1,0,-1,0,0,-1,0,0,0,0,0,0,0,0,0,Ida,Öz,Weg 9,10115,Berlin");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("bogen.pdf");
        w.window.sheet().choosePdfPath = [&](const QString&) { return pdf; };
        w.window.sheet().saveAsPdf();
        run("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, dir.filePath("bogen")});
        const QString jpeg = dir.filePath("foto.jpg");
        QImage page(dir.filePath("bogen.png"));
        QVERIFY(!page.isNull());
        // A JPEG at three quarters of the width and quality 70 stands in as the photo; it and the
        // PDF must both read as a valid code.
        QVERIFY(page.scaledToWidth(page.width() * 3 / 4, Qt::SmoothTransformation).save(jpeg, "JPEG", 70));
        for (const QString& file : {jpeg, pdf}) {
            int status = -1;
            const QString report = run(TACHO_BESTELLCODE, {file}, &status);
            QCOMPARE(status, 0);
            QVERIFY2(report.startsWith("Bestellcode 1 aus „" + file + "“, Zeile 1: gültig"),
                     qPrintable(report));
            QVERIFY(report.contains("Nachname: Öz"));
            // The window, which loads the scanner with its mail module, opens the same order.
            FakePlatform fakes;
            TForm1 opened(fakes.platform);
            // Each file also opens in a fresh model with no error and gives the same code text as
            // the window's order.
            QCOMPARE(app::openOrderFile(opened, file), std::string());
            QCOMPARE(order::codeText(opened), order::codeText(w.form));
        }

        const QString blank = dir.filePath("leer.png");
        // A blank white page: the reader must exit with status 2 and give its message on standard
        // error.
        QImage white(800, 1100, QImage::Format_Grayscale8);
        white.fill(Qt::white);
        QVERIFY(white.save(blank));
        // QProcess is used directly here because run() returns only standard output.
        QProcess reader;
        reader.start(TACHO_BESTELLCODE, {blank});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(reader.readAllStandardError()).trimmed(),
                 "bestellcode: In „" + blank + "“ ist kein lesbarer QR-Code.");
    }

    void printsThroughQtsPrintToFile()
    {
        TestWindow w;
        w.tick();
        load(w, "1,1,0,0,1,0,1,0,0,0,1,0,-1,1,0,-1,0,0,0,0,0,0,0,0,1,Eva,Schulz,Am Markt 3,01067,Dresden");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("gedruckt.pdf"));
        // The printer chooser is replaced: it sets the printer to write a PDF file, and returning
        // true lets printing go on.
        w.window.sheet().choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QString reported;
        w.window.sheet().report = [&](const QString& message) { reported = message; };
        QTest::keyClick(&w.window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(reported, QString());
        // On Windows the only check is that a non-empty PDF exists; its expected texts are kept
        // for the Linux side.
        if (!kHostTools) {
            QVERIFY(QFileInfo(pdf).size() > 0);
            if (!qEnvironmentVariableIsSet("TACHO_KEEP_SHEETS"))
                return;
            QFile::remove(qEnvironmentVariable("TACHO_KEEP_SHEETS") + "/gedruckt.pdf");
            QVERIFY(QFile::copy(pdf, qEnvironmentVariable("TACHO_KEEP_SHEETS") + "/gedruckt.pdf"));
            keep("gedruckt.shown", "Eva Schulz\n01067 Dresden\nNur Tachoscheiben-bestellung");
            return;
        }
        const QString text = folded(run("pdftotext", {pdf, "-"}));
        QVERIFY(text.contains("Eva Schulz"));
        QVERIFY(text.contains("01067 Dresden"));
        QVERIFY(text.contains("Nur Tachoscheiben-bestellung"));
    }

    void aRefusedFileSaysSoAndLosesNothing()
    {
        TestWindow w;
        w.tick();
        load(w, "0,0,0,0,0,0,1,0,0,0,1,0,-1,0,0,-1,0,0,0,0,0,0,0,0,0,Max,Muster,Weg 1,12345,Ulm");
        const std::string before = order::codeText(w.form);
        QTemporaryDir dir;
        // A file where a folder would have to be: refused to anyone, root included.
        const QString blocker = dir.filePath("kein-ordner");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alt");
        file.close();
        QString reported;
        // The save path lies under a regular file, so the folder it needs cannot be made.
        w.window.sheet().choosePdfPath = [&](const QString&) { return blocker + "/bogen.pdf"; };
        w.window.sheet().report = [&](const QString& message) { reported = message; };
        QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(reported.startsWith("Die Datei „" + blocker + "/bogen.pdf“ kann nicht geschrieben werden"),
                 qPrintable(reported));
        QVERIFY(reported.contains("die Bestellung bleibt im Fenster erhalten"));
        // After the failed save the model keeps its order and the blocking file keeps its content.
        QCOMPARE(order::codeText(w.form), before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("alt"));

        // A printer that takes nothing.
        w.window.sheet().choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(blocker + "/gedruckt.pdf");
            return true;
        };
        reported.clear();
        QTest::keyClick(&w.window, Qt::Key_P, Qt::ControlModifier);
        // Printing to the same blocked path must report a print failure.
        QVERIFY2(reported.startsWith("Der Auftragsbogen konnte nicht gedruckt werden"), qPrintable(reported));
    }

    void theDefaultNameHasTheSurnameAndTheDate()
    {
        TestWindow w;
        w.tick();
        w.form.Edit2.setText("Groß-Weber / Ünal");
        const QString name = QFileInfo(w.window.sheet().suggestedPath()).fileName();
        // " / " in the surname becomes a single hyphen, umlauts and ß stay, and today's date
        // follows in yyyy-MM-dd form.
        QCOMPARE(name, "Tachoumbau-Groß-Weber-Ünal-" + QDate::currentDate().toString("yyyy-MM-dd") + ".pdf");
    }

    void thePreviewOffersBothActions()
    {
        TestWindow w;
        w.tick();
        QTest::keyClick(&w.window, Qt::Key_F2);
        view::PreviewWindow* preview = w.window.preview().window();
        QVERIFY(preview);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("vorschau.pdf");
        w.window.sheet().choosePdfPath = [&](const QString&) { return pdf; };
        // The & marks each button's mnemonic letter.
        QCOMPARE(preview->saveButton()->text(), QString("Als &PDF speichern …"));
        QCOMPARE(preview->printButton()->text(), QString("&Drucken …"));
        // The save button must be reachable with Tab.
        QVERIFY(preview->saveButton()->focusPolicy() & Qt::TabFocus);
        // The order window's keys, which have no control of their own, are told to a screen reader.
        QVERIFY(w.window.accessibleDescription().contains("Strg+P"));
        QVERIFY(w.window.accessibleDescription().contains("Strg+S"));
        // The preview's save button writes through the same replaced path chooser.
        preview->saveButton()->click();
        QVERIFY(QFile::exists(pdf));
    }

private:
    static const std::vector<State>& states()
    {
        // The table is built once on first call, and rows refer to it by position; only the last
        // row marks its QR code as not expected to decode.
        static const std::vector<State> table = {
            {"dial-only",
             [](TestWindow& w) {
                 load(w, "1,2,1,0,1,0,1,0,0,0,1,0,-1,1,3,-1,0,0,0,0,0,0,0,0,1,Max,Mustermann,Hauptstraße 1,"
                         "12345,Berlin");
             },
             {"Max Mustermann", "Hauptstraße 1", "12345 Berlin", "Bestellung: Nur Tachoscheiben-bestellung",
              "Anfangsgeschwindigkeit: 20km/h", "Endgeschwindigkeit: 260 km/h",
              "Hersteller (Falls bekannt): TRW", "Tavix Tachoscheiben: ja", "Durchleuchtfähig: ja",
              "Hauptfarbe: Weiß", "Stellung: 9Uhr / 3Uhr"}},
            {"conversion with transillumination and pointers",
             [](TestWindow& w) {
                 load(w, "0,2,2,0,0,1,0,1,0,1,1,0,0,0,0,1,0,0,1,0,1,0,1,1,0,Jürgen,Weiß,Lindenallee 7,80331,"
                         "München");
             },
             {"Jürgen Weiß", "Lindenallee 7", "80331 München", "Bestellung: Tachoumbau",
              "Hauptbeleuchtung: Durchleuchttechnik", "Hauptbeleuchtung, Farbe: Blau",
              "Zeigerspitzen LED: ja", "Zeigerspitzen LED, Farbe: Blau", "Rote Zeiger: ja",
              "+ UV Beleuchtung: ja", "Hintergrundfarbe: Blau", "Durchleuchttechnik inkl. Tachoscheiben",
              "Summe"}},
            {"choices still open",
             [](TestWindow& w) {
                 // This state is reached by a click and three ticks instead of a loaded code,
                 // which leaves choices open.
                 w.click("RadioButton3");
                 w.tick(3);
             },
             {"Bestellung: Tachoumbau", "Anfangsgeschwindigkeit: offen, noch nicht gewählt",
              "Hauptbeleuchtung: offen, noch nicht gewählt", "Noch offene Auswahl ist markiert",
              "Noch nicht gewählt"}},
            {"reverse running with normal lighting",
             [](TestWindow& w) {
                 load(w, "0,1,2,0,1,1,0,1,1,0,1,0,0,0,3,1,0,0,1,0,0,1,0,0,0,Lea,Kurz,Ring 2,50667,Köln");
             },
             {"Hauptbeleuchtung: Normale Beleuchtung", "Tacho Andersrum laufen lassen: ja",
              "Stellung: 9Uhr / 3Uhr", "Hersteller (Falls bekannt): TRW", "Lea Kurz", "50667 Köln"}},
            {"empty address", [](TestWindow&) {}, {"Keine Adresse angegeben"}},
            {"long street with umlauts",
             [](TestWindow& w) {
                 w.form.Edit1.setText("Ærøskøbing-Ångström");
                 w.form.Edit3.setText(kLongStreet.toStdString());
                 // Of the town's text, only the Latin "Tel Aviv" is among the expected texts; the
                 // right-to-left part is not checked.
                 w.form.Edit5.setText("שלום Tel Aviv");
             },
             {"Große Überführungsstraße", "Hausnummer 17 a bis c", "Ærøskøbing-Ångström", "Tel Aviv"}},
            {"pasted megabyte",
             [](TestWindow& w) {
                 // 150,000 repetitions of a 7-character word, 1,200,000 bytes of UTF-8, are pasted
                 // into Edit3; the sheet must show the word and say that the text was shortened.
                 QGuiApplication::clipboard()->setText(QString("Straße ").repeated(150000));
                 w.get<QLineEdit>("Edit3")->setFocus();
                 QTest::keyClick(w.get<QLineEdit>("Edit3"), Qt::Key_V, Qt::ControlModifier);
             },
             {"Straße Straße", "gekürzt"},
             false},
        };
        return table;
    }
};

QTEST_MAIN(SheetTest)
#include "test_sheet.moc"
