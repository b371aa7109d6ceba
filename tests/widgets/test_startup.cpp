// The window as it opens: one tab, the designed frame, the live price, and captions that fit.

#include "testwindow.h"
#include "view/widgets/designfont.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTabWidget>

// Checks the window as it opens against its design: a single visible tab, widgets that agree with
// the model's initial state, the designed frame, positions, nesting and fonts, and captions that
// fit the room their controls give them. Each slot builds a fresh TestWindow. The live price and
// the hidden labels appear only after w.tick() runs the first pass, and an empty mismatch() means
// the widgets and the model agree.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithOneTabAndTheLivePrice()
    {
        TestWindow w;
        QVERIFY(w.exposed);
        auto* tabs = w.get<QTabWidget>("PageControl1");
        // Counts visible tabs instead of using count(), because count() also includes pages hidden
        // with setTabVisible.
        int shownTabs = 0;
        for (int i = 0; i < tabs->count(); ++i)
            shownTabs += tabs->isTabVisible(i) ? 1 : 0;
        QCOMPARE(shownTabs, 1);
        QCOMPARE(tabs->currentWidget(), w.window.widget("TabSheet1"));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QString("Tachoumbau"));

        // Before the first pass the designed caption and warning stand; the pass replaces both.
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("0 €"));
        QVERIFY(w.get<QLabel>("Label20")->isVisible());
        // The first pass swaps the designed "0 €" for the priced "12 €" and hides Label20 and
        // Label13.
        w.tick();
        QCOMPARE(w.get<QLabel>("Label19")->text(), QString("12 €"));
        QVERIFY(!w.get<QLabel>("Label20")->isVisible());
        QVERIFY(!w.get<QLabel>("Label13")->isVisible());
        QCOMPARE(w.mismatch(), QString());
    }

    void initialStateIsTheModels()
    {
        TestWindow w;
        // No tick runs here, so the widgets must already match the model right after construction.
        QCOMPARE(w.mismatch(), QString());
        QVERIFY(!w.window.widget("GroupBox2")->isEnabled());
        QVERIFY(!w.window.widget("GroupBox4")->isEnabled());
        QVERIFY(w.get<QRadioButton>("RadioButton4")->isChecked());
        QVERIFY(w.get<QCheckBox>("CheckBox5")->isChecked());
        QCOMPARE(w.get<QComboBox>("ComboBox2")->count(), 0);
        // ComboBox4 must start with no selection (index -1, empty text) rather than its first
        // item.
        QCOMPARE(w.get<QComboBox>("ComboBox4")->currentIndex(), -1);
        QCOMPARE(w.get<QComboBox>("ComboBox4")->currentText(), QString());
        QCOMPARE(w.get<QComboBox>("ComboBox8")->currentText(), QString("Schwarz"));
        QCOMPARE(w.get<QComboBox>("ComboBox12")->currentText(), QString("Normal"));
        QVERIFY(w.get<QLabel>("Label23")->text().endsWith(" schicken."));
    }

    void framePlaceAndTitleAreTheDesigned()
    {
        TestWindow w;
        QCOMPARE(w.window.objectName(), QString("Form1"));
        QCOMPARE(w.window.windowTitle(), QString("Tachoumbau von Tavix"));
        QCOMPARE(w.window.frameGeometry(), QRect(193, 105, 481, 732));
        QCOMPARE(w.window.widget("PageControl1")->geometry(), QRect(0, 0, 473, 705));
        QCOMPARE(w.window.widget("GroupBox8")->geometry(), QRect(0, 544, 465, 65));
        QCOMPARE(w.window.widget("Edit4")->geometry(), QRect(288, 32, 41, 21));
        // Parent checks pin the nesting CheckBox10 → GroupBox7 → TabSheet1, not only the geometry.
        QCOMPARE(w.window.widget("CheckBox10")->parentWidget(), w.window.widget("GroupBox7"));
        QCOMPARE(w.window.widget("GroupBox7")->parentWidget(), w.window.widget("TabSheet1"));
        QVERIFY(w.window.widget("Label18")->font().bold());
        QVERIFY(!w.window.widget("Label1")->font().bold());
    }

    void everyCaptionFitsItsControl()
    {
        TestWindow w;
        int measured = 0;
        for (const form::ControlDescription& d : form::controls()) {
            QWidget* widget =
                w.window.widget(QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size())));
            // Controls that aren't found or are marked growsWithText are not measured.
            if (!widget || d.growsWithText)
                continue;
            QString caption;
            int room = 0;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                caption = label->text();
                room = label->contentsRect().width();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                caption = button->text();
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = caption;
                // QCheckBox and QRadioButton are tested before the push-button fallback because
                // both are also QAbstractButtons. Their contents rect leaves out the indicator, so
                // the room is only the width beside the box or circle.
                const auto element = qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                     : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                           : QStyle::SE_PushButtonContents;
                room = button->style()->subElementRect(element, &option, button).width();
            } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                caption = box->title();
                // A group box's title gets the box width less a fixed 16 px.
                room = box->width() - 16;
            } else {
                continue;
            }
            const QFontMetrics metrics(widget->font());
            QVERIFY2(metrics.horizontalAdvance(caption) <= room,
                     qPrintable(widget->objectName() + ": \"" + caption + "\" needs " +
                                QString::number(metrics.horizontalAdvance(caption)) + " of " +
                                QString::number(room)));
            // A control also fails if its font's line height is taller than the control.
            QVERIFY2(metrics.height() <= widget->height(), qPrintable(widget->objectName() + " too low"));
            ++measured;
        }
        // Requiring more than 40 measured controls stops the test from passing if names stop
        // matching and most controls are skipped.
        QVERIFY(measured > 40);
    }

    void priceLabelGrowsWithItsText()
    {
        TestWindow w;
        auto* price = w.get<QLabel>("Label19");
        // The caption is set through the form's model rather than the QLabel, so the label's width
        // must follow the model's text.
        w.form.Label19.setCaption("1234567 €");
        QVERIFY(price->width() >= price->fontMetrics().horizontalAdvance(price->text()));
        QVERIFY(price->width() > 19);
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
