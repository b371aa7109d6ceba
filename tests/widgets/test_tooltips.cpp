// The tooltips that explain the window, through the real widgets: why an option is locked or
// forced, in the state the clicks led to, shown on hover also while the option is disabled; what
// the price is made of, adding up to the shown price; and no tooltip work in a pass that changes
// nothing.

#include "logic/explanations.h"
#include "logic/pricebreakdown.h"
#include "testwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QRegularExpression>
#include <QToolTip>

namespace {

// Expected explanation for options whose group is locked in the opening state; rows in both data
// tables share it.
const QString kConversionOnly = QStringLiteral("Nur beim „Tachoumbau“ wählbar.");

// Long explanations wrap into lines; the text is the same.
QString plain(QString toolTip)
{
    // Turns every newline into a space, so a tooltip wrapped into lines compares equal to the
    // model's single-line explanation.
    return toolTip.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString qs(const std::string& text)
{
    // Passes the explicit byte length, so the model's UTF-8 text, with umlauts and the euro sign,
    // converts whole.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Plays steps such as "click RadioButton3", "pick ComboBox1 1" and "tick".
void play(TestWindow& w, const QStringList& steps)
{
    for (const QString& step : steps) {
        // A step is split on single spaces into a verb, a control name and, for "pick", an item
        // index read with toInt().
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click"))
            w.click(qPrintable(words[1]));
        else if (words[0] == QLatin1String("pick"))
            w.pick(words[1], words[2].toInt());
        else if (words[0] == QLatin1String("tick"))
            w.tick();
        else
            QFAIL(qPrintable(QLatin1String("unknown step ") + step));
        // A failed check inside a step's helper only returns from that helper, so the loop checks
        // for failure itself and runs no further steps on a broken state.
        if (QTest::currentTestFailed())
            return;
    }
}

// The first explained widget whose tooltip or accessible description is not the model's
// explanation, or an empty text.
QString explanationMismatch(const TestWindow& w)
{
    for (std::string_view control : logic::explainedControls()) {
        const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
        const QWidget* widget = w.window.widget(name);
        const QString expected = qs(logic::explanation(w.form, control));
        // The tooltip is compared with its line wraps undone, while the accessible description
        // below must equal the explanation exactly.
        if (plain(widget->toolTip()) != expected || widget->toolTip().isEmpty() != expected.isEmpty())
            return name + QLatin1String(": ") + plain(widget->toolTip()) + QLatin1String(" / ") + expected;
        if (widget->accessibleDescription() != expected)
            return name + QLatin1String(" description: ") + widget->accessibleDescription();
    }
    // An empty result means every explained control agrees, so callers compare it with QString().
    return {};
}

// Counts the tooltip writes of the watched widgets.
class ToolTipWrites : public QObject {
public:
    explicit ToolTipWrites(const QList<QWidget*>& widgets)
    {
        // The object filters the events of every watched widget.
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    // Writes are counted per objectName, so a widget's count is looked up by its name.
    QHash<QString, int> count;
    int total() const
    {
        int sum = 0;
        for (int n : count)
            sum += n;
        return sum;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            ++count[watched->objectName()];
        // Returning false lets every event go on to its widget; the filter only counts.
        return false;
    }
};

QList<QWidget*> toolTipWidgets(const TestWindow& w)
{
    // Label18 and Label19 carry the price breakdown; every explained control comes after them.
    QList<QWidget*> widgets{w.window.widget("Label18"), w.window.widget("Label19")};
    for (std::string_view control : logic::explainedControls())
        widgets.append(
            w.window.widget(QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()))));
    return widgets;
}

// The sum of the items of a price tooltip, each line "caption: amount €" but the last.
int sumOfItems(const QString& toolTip)
{
    // Captures the signed whole amount just before " €" at the end of a line.
    static const QRegularExpression item(QStringLiteral(": (-?\\d+) €$"));
    QStringList lines = toolTip.split(QLatin1Char('\n'));
    // The last line is the "Summe" total, dropped so the total isn't added to itself. A line
    // without a match adds 0. "Durchleuchttechnik inkl. Tachoscheiben: 90 €\nSumme: 90 €" leaves
    // one item line, so the sum is 90.
    lines.removeLast();
    int sum = 0;
    for (const QString& line : lines)
        sum += item.match(line).captured(1).toInt();
    return sum;
}

} // namespace

class ToolTipsTest : public QObject {
    Q_OBJECT

private slots:
    void optionExplainsItsState_data()
    {
        // Each row plays its steps on a fresh window, then names one control, its expected
        // explanation (empty for none) and whether that control must be enabled.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("enabled");

        const QString reverseRule =
            QStringLiteral("Nicht möglich bei Tachos von VDO und bei einer Skala ab 20 km/h.");
        const QString vdo = QStringLiteral("Nicht möglich, wenn der Tacho vom Hersteller VDO ist.");
        const QString zeroOnly = QStringLiteral("Nur bei einer Skala ab 0 km/h möglich.");
        const QString forcedRed =
            QStringLiteral("Bei einer Skala ab 20 km/h mit „Durchleuchttechnik“ immer dabei.");
        const QStringList conversion{"click RadioButton3"};
        // Rows whose expectations come from a pass end their steps with "tick".
        const QStringList transillumination{"click RadioButton3", "click RadioButton2", "tick"};

        QTest::newRow("reverse running in the locked extras")
            << QStringList{} << "CheckBox6" << kConversionOnly << false;
        QTest::newRow("reverse running free") << conversion << "CheckBox6" << reverseRule << true;
        QTest::newRow("reverse running with VDO")
            << conversion + QStringList{"pick ComboBox5 0"} << "CheckBox6" << vdo << false;
        QTest::newRow("reverse running at 20 km/h")
            << conversion + QStringList{"pick ComboBox1 1"} << "CheckBox6" << zeroOnly << false;
        // When the maker and the scale both lock the option, the two reasons are joined by one
        // space, maker first.
        QTest::newRow("reverse running with VDO at 20 km/h")
            << conversion + QStringList{"pick ComboBox5 0", "pick ComboBox1 1"} << "CheckBox6"
            << vdo + " " + zeroOnly << false;
        QTest::newRow("reverse running unlocked by 0 km/h after VDO")
            << conversion + QStringList{"pick ComboBox5 0", "pick ComboBox1 0"} << "CheckBox6"
            << QStringLiteral("Wird gesperrt, sobald „VDO“ oder „20km/h“ gewählt wird.") << true;
        QTest::newRow("Golf 4 pointers with tip LEDs")
            << conversion + QStringList{"click CheckBox4"} << "CheckBox3"
            << QStringLiteral("Nicht zusammen mit „Zeigerspitzen LED“.") << false;
        QTest::newRow("tip LEDs at 20 km/h")
            << conversion + QStringList{"pick ComboBox1 1"} << "CheckBox4" << zeroOnly << false;
        QTest::newRow("red pointers with Golf 4 pointers")
            << conversion + QStringList{"click CheckBox3"} << "CheckBox8"
            << QStringLiteral("Nicht zusammen mit „Golf 4 Zeiger“.") << false;
        // A forced option stays enabled, and its explanation says it is always included; CheckBox8
        // and CheckBox9 share that text.
        QTest::newRow("red pointers forced")
            << QStringList{"click RadioButton3", "pick ComboBox1 1", "click RadioButton2", "tick"}
            << "CheckBox8" << forcedRed << true;
        QTest::newRow("UV lighting forced")
            << QStringList{"click RadioButton3", "pick ComboBox1 1", "click RadioButton2", "tick"}
            << "CheckBox9" << forcedRed << true;
        QTest::newRow("Golf 4 colour without Golf 4 pointers")
            << conversion << "ComboBox9" << QStringLiteral("Erst „Golf 4 Zeiger“ wählen.") << false;
        // An empty expectation means no tooltip at all, and an empty accessible description.
        QTest::newRow("Golf 4 colour with Golf 4 pointers")
            << conversion + QStringList{"click CheckBox3"} << "ComboBox9" << QString() << true;
        QTest::newRow("dials in transillumination")
            << transillumination << "CheckBox5" << QStringLiteral("In der „Durchleuchttechnik“ enthalten.")
            << false;
        QTest::newRow("dial colour in transillumination")
            << transillumination << "ComboBox11"
            << QStringLiteral("Bei „Durchleuchttechnik“ sind die Tachoscheiben schwarz.") << false;
        // Switching back to RadioButton1, followed by a pass, re-enables CheckBox5 and clears its
        // explanation.
        QTest::newRow("dials free again with normal lighting")
            << transillumination + QStringList{"click RadioButton1", "tick"} << "CheckBox5" << QString()
            << true;
        QTest::newRow("transilluminable with normal lighting")
            << conversion + QStringList{"click RadioButton1"} << "CheckBox10"
            << QStringLiteral("Nicht zusammen mit „Normale Beleuchtung“.") << true;
        QTest::newRow("MFA display at 4500 U/Min")
            << QStringList{"pick ComboBox3 0"} << "CheckBox1"
            << QStringLiteral("Bei einem roten Bereich ab 4500 U/Min gibt es keine MFA Anzeige.") << false;
        QTest::newRow("MFA display at 6900 U/Min")
            << QStringList{"pick ComboBox3 4"} << "CheckBox1"
            << QStringLiteral("Bei einem roten Bereich ab 6900 U/Min ist die MFA Anzeige immer dabei.")
            << false;
        QTest::newRow("inverted displays back in a dial-only order")
            << conversion + QStringList{"click RadioButton4"} << "CheckBox2" << kConversionOnly << false;
    }

    void optionExplainsItsState()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        QFETCH(bool, enabled);
        TestWindow w;
        play(w, steps);
        QWidget* widget = w.window.widget(control);
        // The enabled state is checked at once, while the tooltip text is retried until
        // QTRY_COMPARE's timeout, so a tooltip written later from the event loop still passes.
        QCOMPARE(widget->isEnabled(), enabled);
        QTRY_COMPARE(plain(widget->toolTip()), expected);
        // No text, no tooltip: not even an empty box.
        QCOMPARE(widget->toolTip().isEmpty(), expected.isEmpty());
        QCOMPARE(widget->accessibleDescription(), expected);
        // Besides the row's control, every other explained control must also match the model in
        // the same state.
        QCOMPARE(explanationMismatch(w), QString());
    }

    // Every state on the way, not only the last: a text that lags one change behind is wrong too.
    void explanationsFollowEveryStep()
    {
        TestWindow w;
        // The opening state is checked before any step is played.
        QCOMPARE(explanationMismatch(w), QString());
        const QStringList steps{"click RadioButton3",
                                "pick ComboBox5 0",
                                "pick ComboBox1 1",
                                "click RadioButton2",
                                "tick",
                                "pick ComboBox1 0",
                                "click CheckBox3",
                                "click CheckBox3",
                                "click CheckBox4",
                                "click RadioButton1",
                                "tick",
                                "pick ComboBox3 0",
                                "pick ComboBox3 2",
                                "click RadioButton4",
                                "tick"};
        // Each step is played on its own and checked before the next, so a state passed through on
        // the way can't go unchecked.
        for (const QString& step : steps) {
            play(w, {step});
            QTRY_COMPARE(explanationMismatch(w), QString());
        }
    }

    void disabledOptionShowsItsReasonOnHover_data()
    {
        // No enabled column: the rows mix disabled options with one enabled, forced check box.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");

        QTest::newRow("check box in the locked extras group")
            << QStringList{} << "CheckBox6" << kConversionOnly;
        QTest::newRow("check box locked by the maker")
            << QStringList{"click RadioButton3", "pick ComboBox5 0"} << "CheckBox6"
            << QStringLiteral("Nicht möglich, wenn der Tacho vom Hersteller VDO ist.");
        QTest::newRow("combo box, hovered over its edit") << QStringList{"click RadioButton3"} << "ComboBox9"
                                                          << QStringLiteral("Erst „Golf 4 Zeiger“ wählen.");
        QTest::newRow("radio button in the locked conversion group")
            << QStringList{} << "RadioButton2" << kConversionOnly;
        QTest::newRow("forced check box, enabled")
            << QStringList{"click RadioButton3", "pick ComboBox1 1", "click RadioButton2", "tick"}
            << "CheckBox9"
            << QStringLiteral("Bei einer Skala ab 20 km/h mit „Durchleuchttechnik“ immer dabei.");
    }

    void disabledOptionShowsItsReasonOnHover()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        TestWindow w;
        // Qt shows hover tooltips only for the active window, so the test waits for activation
        // first.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        play(w, steps);
        QWidget* widget = w.window.widget(control);
        QTRY_COMPARE(plain(widget->toolTip()), expected);

        // Where the mouse lands: the caption of a check box, the edit of a combo box.
        QTest::mouseMove(widget, QPoint(widget->width() / 2, widget->height() / 2));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(plain(QToolTip::text()), expected);
        // QToolTip is application-wide, so the tooltip is hidden and confirmed gone before the
        // window is destroyed.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void priceToolTipAddsUpToTheShownPrice()
    {
        TestWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        const QStringList steps{"tick",
                                "click CheckBox5",
                                "tick",
                                "click RadioButton3",
                                "click CheckBox2",
                                "click RadioButton1",
                                "tick",
                                "click RadioButton2",
                                "tick",
                                "click CheckBox4",
                                "click CheckBox6",
                                "tick",
                                "click RadioButton4",
                                "tick",
                                "click CheckBox10",
                                "tick"};
        for (const QString& step : steps) {
            play(w, {step});
            // The price text is read first; the tooltip is then awaited until it equals the
            // model's breakdown of the current priced inputs.
            const QString price = w.get<QLabel>("Label19")->text();
            QTRY_COMPARE(w.window.widget("Label19")->toolTip(),
                         qs(logic::priceBreakdownText(w.form.pricedInputs())));
            const QString toolTip = w.window.widget("Label19")->toolTip();
            // The breakdown must end in a "Summe" line carrying exactly the label's price text.
            QVERIFY2(toolTip.endsWith(QLatin1String("\nSumme: ") + price), qPrintable(step + ": " + toolTip));
            // The item amounts must add up to the shown price, with " €" appended the same way as
            // in the label.
            QCOMPARE(QString::number(sumOfItems(toolTip)) + QStringLiteral(" €"), price);
            // Label18 must carry the same breakdown as the price label.
            QCOMPARE(w.window.widget("Label18")->toolTip(), toolTip);
        }

        // (4, 4) stays inside the label however narrow its text makes it.
        QTest::mouseMove(w.window.widget("Label19"), QPoint(4, 4));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), w.window.widget("Label19")->toolTip());
    }

    void transilluminationIsOneItem()
    {
        TestWindow w;
        play(w, {"click RadioButton3", "click RadioButton2", "tick", "tick"});
        // With transillumination the dials are included, so after two passes the breakdown has a
        // single 90 € item.
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("90 €"));
        QTRY_COMPARE(w.window.widget("Label19")->toolTip(),
                     QString("Durchleuchttechnik inkl. Tachoscheiben: 90 €\nSumme: 90 €"));
    }

    // Two changes of the same amount inside one pass leave the price, and so every control, as
    // they were; the items still change.
    void itemsChangeWhileTheSumStays()
    {
        TestWindow w;
        // CheckBox2 adds 15 €; it is later swapped for CheckBox6 at the same amount within a
        // single pass.
        play(w, {"click RadioButton3", "click CheckBox2", "tick"});
        const QString price = w.get<QLabel>("Label19")->text();
        QTRY_VERIFY(
            w.window.widget("Label19")->toolTip().contains(QStringLiteral("Displays Invertieren: 15 €")));

        play(w, {"click CheckBox2", "click CheckBox6", "tick"});
        // The price text is unchanged, yet the breakdown below must still change, so a new price
        // can't be the only thing that updates the tooltip.
        QCOMPARE(w.get<QLabel>("Label19")->text(), price);
        QTRY_VERIFY(w.window.widget("Label19")->toolTip().contains(
            QStringLiteral("Tacho Andersrum laufen lassen: 15 €")));
        QVERIFY(!w.window.widget("Label19")->toolTip().contains(QLatin1String("Displays Invertieren")));
    }

    void steadyPassesWriteNoToolTip()
    {
        TestWindow w;
        play(w, {"click RadioButton3", "click RadioButton2", "tick", "tick"});
        QTRY_COMPARE(explanationMismatch(w), QString());
        // The wait lets writes from the earlier passes finish before counting starts.
        QTest::qWait(250); // the look after the pass is over
        ToolTipWrites writes(toolTipWidgets(w));
        // Twenty passes with events processed between them give deferred writes a chance to show
        // up; an unchanged state must cause none.
        for (int i = 0; i < 20; ++i) {
            w.tick();
            QCoreApplication::processEvents();
        }
        QTest::qWait(250);
        QCOMPARE(writes.total(), 0);

        // A change writes each tooltip whose text changed, once, however many properties it moved.
        play(w, {"click RadioButton1", "tick", "tick"});
        QTRY_COMPARE(explanationMismatch(w), QString());
        QTest::qWait(250);
        QCOMPARE(writes.count.value("CheckBox5"), 1);
        QCOMPARE(writes.count.value("ComboBox11"), 1);
        QCOMPARE(writes.count.value("CheckBox10"), 1);
        // CheckBox6's explanation is unchanged by the lighting switch, so it gets no write.
        QCOMPARE(writes.count.value("CheckBox6"), 0);
        // The price label's breakdown changes, so it is written exactly once.
        QCOMPARE(writes.count.value("Label19"), 1);
    }
};

QTEST_MAIN(ToolTipsTest)
#include "test_tooltips.moc"
