// Hostile input through the real widgets: megabyte pastes, control characters, emoji and
// right-to-left text in the address fields, an overlong postcode, and a long run of keystrokes in
// a combo box. Whatever arrives, the widgets show the model's state and the order code keeps its
// header line and its 30 values.

#include "ordertext.h"
#include "testwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>

namespace {

const QString kHeader = QString::fromStdString(ordertext::headerLine());
constexpr qsizetype kValues = 30;
constexpr qsizetype kFirstAddressValue = 25;
const char* const kAddressFields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
constexpr qsizetype kPostcodeLength = 5;

// The first `characters` characters of `text`, a surrogate pair counted as one.
QString firstCharacters(const QString& text, qsizetype characters)
{
    const QList<uint> all = text.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(all.constData()),
                             std::min(characters, all.size()));
}

QString modelText(const form::Edit& edit)
{
    return QString::fromStdString(edit.text());
}

void paste(QLineEdit* edit, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Clicks "Bestellcode Kopieren" and splits what reaches the clipboard into its values. The
// header, one line and exactly 30 values are checked here; the caller returns on a failure.
QStringList buildOrderCode(TestWindow& w)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    w.click("Button1");
    const QString code = QGuiApplication::clipboard()->text();
    [&] {
        QVERIFY2(code.startsWith(kHeader), qPrintable(code.left(80)));
        const QString line = code.mid(kHeader.size());
        QVERIFY(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        QCOMPARE(line.split(QLatin1Char(',')).size(), kValues);
    }();
    if (QTest::currentTestFailed())
        return {};
    return code.mid(kHeader.size()).split(QLatin1Char(','));
}

// The address values of the order code are the texts the model and the widgets hold.
void checkAddressValues(TestWindow& w)
{
    QCOMPARE(w.mismatch(), QString());
    const QStringList values = buildOrderCode(w);
    if (QTest::currentTestFailed())
        return;
    for (qsizetype i = 0; i < qsizetype(std::size(kAddressFields)); ++i) {
        const QString shown = w.get<QLineEdit>(kAddressFields[i])->text();
        QCOMPARE(values[kFirstAddressValue + i], shown);
        QCOMPARE(modelText(*static_cast<form::Edit*>(w.form.findControl(kAddressFields[i]))), shown);
    }
    // Passes after the build change nothing the widgets show.
    w.tick(3);
    QCOMPARE(w.mismatch(), QString());
}

// A pattern with every kind of character the edits take, change or drop, and what the edits make
// of it. The edits' rules are local, so a repeated pattern yields the repeated result.
const QString kHostilePattern =
    QString::fromUtf8("Müller, Jürgen\r\n\t😀 שלום 👨‍👩‍👧\n") + QChar(0) +
    QString::fromUtf8("\u202Etxet\u202C\r");
const QString kHostileTaken =
    QString::fromUtf8("Müller Jürgen \t😀 שלום 👨‍👩‍👧 \u202Etxet\u202C ");

QString repeatedToMebibyte(const QString& pattern)
{
    const qsizetype bytes = pattern.toUtf8().size();
    return pattern.repeated((qsizetype(1) << 20) / bytes + 1);
}

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    // LeakSanitizer cannot see a window nobody deletes, since Qt keeps pointers to every widget
    // it created; a window left over after a test is such a leak.
    void cleanup() { QCOMPARE(QApplication::topLevelWidgets(), QWidgetList()); }

    void mebibytePasteIntoEachAddressField()
    {
        TestWindow w;
        w.tick();
        const QString pasted = repeatedToMebibyte(kHostilePattern);
        QVERIFY(pasted.toUtf8().size() >= (1 << 20));
        const QString taken = kHostileTaken.repeated(pasted.size() / kHostilePattern.size());

        for (const char* name : kAddressFields) {
            auto* edit = w.get<QLineEdit>(name);
            paste(edit, pasted);
            w.tick();
            if (name == QLatin1String("Edit4")) {
                QCOMPARE(edit->text(), QString::fromUtf8("Mülle"));
            } else {
                QCOMPARE(edit->text().size(), taken.size());
                QVERIFY(edit->text() == taken);
            }
            QCOMPARE(edit->cursorPosition(), edit->text().size());
            QCOMPARE(w.mismatch(), QString());
        }
        checkAddressValues(w);
        if (QTest::currentTestFailed())
            return;

        // A second paste at the caret still loses nothing of the first.
        auto* town = w.get<QLineEdit>("Edit5");
        town->setCursorPosition(0);
        paste(town, QStringLiteral("Bad, Wörth\r\n"));
        QVERIFY(town->text() == QString::fromUtf8("Bad Wörth ") + taken);
        QCOMPARE(town->cursorPosition(), 10);
        checkAddressValues(w);
    }

    // The combo boxes take pastes as well; the order code holds their index, never their text.
    void mebibytePasteIntoAComboBox()
    {
        TestWindow w;
        w.tick();
        auto* combo = w.get<QComboBox>("ComboBox5");
        const QString pasted = repeatedToMebibyte(kHostilePattern);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
        w.tick();
        const QString taken = QString::fromStdString(w.form.ComboBox5.text());
        QVERIFY(taken.size() > pasted.size() / 2);
        QCOMPARE(combo->lineEdit()->text().size(), taken.size());
        QVERIFY(combo->lineEdit()->text() == taken);
        QCOMPARE(w.form.ComboBox5.itemIndex(), -1);
        QCOMPARE(w.mismatch(), QString());
        const QStringList values = buildOrderCode(w);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(values[4], QStringLiteral("-1"));
    }

    void hostileTextInAddressFields_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("taken");

        QTest::newRow("commas") << QString::fromUtf8(",Weiß, Jürgen,,") << QString::fromUtf8("Weiß Jürgen");
        QTest::newRow("only commas") << QStringLiteral(",,,,") << QString();
        QTest::newRow("CR, LF and CR LF")
            << QStringLiteral("a\rb\nc\r\nd\n\r") << QStringLiteral("a b c d  ");
        QTest::newRow("other line breaks")
            << QString::fromUtf8("a\vb\fc\u0085d\u2028e\u2029f") << QStringLiteral("a b c d e f");
        QTest::newRow("tabs") << QStringLiteral("\tHaupt\tstr.\t") << QStringLiteral("\tHaupt\tstr.\t");
        QTest::newRow("NUL") << QString(QStringLiteral("Ha") + QChar(0) + QStringLiteral("ns") + QChar(0))
                             << QStringLiteral("Hans");
        QTest::newRow("emoji") << QString::fromUtf8("😀 👨‍👩‍👧 🇩🇪 👍🏽")
                               << QString::fromUtf8("😀 👨‍👩‍👧 🇩🇪 👍🏽");
        QTest::newRow("right-to-left")
            << QString::fromUtf8("שלום עולם مرحبا") << QString::fromUtf8("שלום עולם مرحبا");
        QTest::newRow("direction overrides") << QString::fromUtf8("\u202E,1\u202C\u2067x\u2069")
                                             << QString::fromUtf8("\u202E1\u202C\u2067x\u2069");
        QTest::newRow("all at once") << kHostilePattern << kHostileTaken;
    }

    // Pasted between two characters already typed, so the caret and the text around it count too.
    void hostileTextInAddressFields()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, taken);
        TestWindow w;
        w.tick();
        for (const char* name : kAddressFields) {
            auto* edit = w.get<QLineEdit>(name);
            QTest::keyClicks(edit, "[]");
            edit->setCursorPosition(1);
            paste(edit, pasted);
            const QString expected =
                name == QLatin1String("Edit4")
                    ? QLatin1Char('[') + firstCharacters(taken, kPostcodeLength - 2) + QLatin1Char(']')
                    : QLatin1Char('[') + taken + QLatin1Char(']');
            QCOMPARE(edit->text(), expected);
            QCOMPARE(edit->cursorPosition(), expected.size() - 1);
        }
        checkAddressValues(w);
    }

    void overlongPostcode_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");

        QTest::newRow("six digits") << "" << 0 << 0 << "123456"
                                    << "12345" << 5;
        QTest::newRow("twenty digits") << "" << 0 << 0 << "12345678901234567890"
                                       << "12345" << 5;
        QTest::newRow("after two typed") << "12" << 2 << 0 << "3456789"
                                         << "12345" << 5;
        QTest::newRow("before two typed") << "45" << 0 << 0 << "123456"
                                          << "12345" << 3;
        QTest::newRow("over a selection") << "12345" << 1 << 2 << "999999"
                                          << "19945" << 3;
        QTest::newRow("over everything") << "12345" << 0 << 5 << "9876543"
                                         << "98765" << 5;
        QTest::newRow("into a full field") << "12345" << 5 << 0 << "678910"
                                           << "12345" << 5;
        QTest::newRow("commas and line breaks") << "" << 0 << 0 << "1,2\r\n3,4\n5 6"
                                                << "12 34" << 5;
        QTest::newRow("emoji count as one character each")
            << "" << 0 << 0 << QString::fromUtf8("😀😀😀😀😀😀") << QString::fromUtf8("😀😀😀😀😀") << 10;
        QTest::newRow("letters and spaces") << "" << 0 << 0 << " D-80331 München"
                                            << " D-80" << 5;
    }

    void overlongPostcode()
    {
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, pasted);
        TestWindow w;
        auto* postcode = w.get<QLineEdit>("Edit4");
        QTest::keyClicks(postcode, before);
        QCOMPARE(postcode->text(), before);
        if (selectionLength > 0)
            postcode->setSelection(selectionStart, selectionLength);
        else
            postcode->setCursorPosition(selectionStart);

        paste(postcode, pasted);
        QTEST(postcode->text(), "after");
        QTEST(modelText(w.form.Edit4), "after");
        QTEST(postcode->cursorPosition(), "caret");
        checkAddressValues(w);
    }

    // Each keystroke lays out the whole line again in Qt, so this is the slowest test here.
    void tenThousandKeystrokesInAComboBox()
    {
        TestWindow w;
        w.tick();
        auto* combo = w.get<QComboBox>("ComboBox5");
        form::ComboBox& model = w.form.ComboBox5;
        constexpr qsizetype position = 4; // of the maker in the order code

        // It starts by completing an item and then types past it.
        const QString start = QStringLiteral("Motometer");
        QTest::keyClicks(combo, start);
        QCOMPARE(model.itemIndex(), 2);
        QCOMPARE(combo->currentIndex(), 2);

        const QString tail = QStringLiteral(", Werk 7; Tel. 0 89/12 34-5 & Co. KG | \"x\" = 'y' * 100% ~ ");
        QString typed = tail.repeated(10'000 / tail.size() + 1).left(10'000 - start.size());
        for (qsizetype done = 0; done < typed.size(); done += 500) {
            QTest::keyClicks(combo, typed.mid(done, 500));
            w.tick();
        }
        const QString text = start + typed;
        QCOMPARE(text.size(), 10'000);
        QVERIFY(combo->lineEdit()->text() == text);
        QVERIFY(QString::fromStdString(model.text()) == text);
        QCOMPARE(model.itemIndex(), -1);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(w.mismatch(), QString());

        QStringList values = buildOrderCode(w);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(values[position], QStringLiteral("-1"));

        // The box still takes a pick afterwards.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(model.itemIndex(), 0);
        QCOMPARE(combo->currentIndex(), model.itemIndex());
        QCOMPARE(w.mismatch(), QString());
        values = buildOrderCode(w);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(values[position], QString::number(model.itemIndex()));
    }
};

QTEST_MAIN(HostileInputTest)
#include "test_hostile.moc"
