#pragma once

// The real order window over the real model on Qt's offscreen platform, with services a test
// can steer: the system clipboard, a recording browser, a ticker driven by hand, and either
// recorded notices or real message boxes.

#include "app/qtclipboardservice.h"
#include "app/qtmessageservice.h"
#include "fakeplatform.h"
#include "form/tform1.h"
#include "form/windowdescription.h"
#include "view/window/orderwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

enum class Notices { Recorded, RealBoxes };

class TestWindow {
public:
    explicit TestWindow(Notices notices = Notices::Recorded)
        : platform{notices == Notices::RealBoxes ? static_cast<form::MessageService&>(boxes) : fakes.messages,
                   clipboard, fakes.browser, fakes.ticker},
          form(platform), window(form)
    {
        boxes.setWindow(&window);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    template <class Widget> Widget* get(const char* name) const
    {
        return qobject_cast<Widget*>(window.widget(QLatin1String(name)));
    }

    void tick(int times = 1) { fakes.ticker.tick(times); }

    // Clicks where a user would: on the indicator of a check box or radio button, else the middle.
    void click(const char* name) const
    {
        QWidget* target = window.widget(QLatin1String(name));
        const bool indicator = qobject_cast<QCheckBox*>(target) || qobject_cast<QRadioButton*>(target);
        QTest::mouseClick(target, Qt::LeftButton, {},
                          indicator ? QPoint(7, target->height() / 2) : target->rect().center());
    }

    // Types `text` key by key; QTest::keyClicks takes ASCII only.
    static void type(QWidget* target, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }

    // Picks item `index` from the drop-down list of a combo box with the mouse.
    void pick(const QString& combo, int index)
    {
        auto* box = qobject_cast<QComboBox*>(window.widget(combo));
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(index, 0)).center());
        QTRY_VERIFY(!list->isVisible());
        // The offscreen platform leaves the closed list the active window, where a desktop gives
        // the activation back; tooltips and keys go to the active window.
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

    // Presses Tab (with `modifiers`) until the focus is in `control`; false after a whole round
    // of the window without it.
    bool tabTo(const char* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = window.widget(QLatin1String(control));
        for (int i = 0; i < 60; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (focused && (focused == target || target->isAncestorOf(focused)))
                return true;
            QTest::keyClick(focused ? focused : &window, Qt::Key_Tab, modifiers);
        }
        return false;
    }

    // The first widget that does not show its control's state, or an empty text.
    QString mismatch() const;

    FakePlatform fakes;
    app::QtMessageService boxes;
    app::QtClipboardService clipboard;
    form::Platform platform;
    TForm1 form;
    view::OrderWindow window;
    bool exposed = false;
};

inline QString TestWindow::mismatch() const
{
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    for (const form::ControlDescription& d : form::controls()) {
        QWidget* widget =
            window.widget(QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size())));
        const form::Control* control = form.findControl(d.name);
        if (!widget || d.kind == form::Kind::TabSheet || d.kind == form::Kind::PageControl)
            continue;
        const QString name = widget->objectName();
        if (widget->isEnabled() != control->isUsable())
            return name + QLatin1String(" usable");
        if (widget->isVisibleTo(widget->parentWidget()) != control->visible())
            return name + QLatin1String(" visible");
        switch (d.kind) {
        case form::Kind::CheckBox:
            if (static_cast<QAbstractButton*>(widget)->isChecked() !=
                form.find<form::CheckBox>(d.name)->checked())
                return name + QLatin1String(" checked");
            break;
        case form::Kind::RadioButton:
            if (static_cast<QAbstractButton*>(widget)->isChecked() !=
                form.find<form::RadioButton>(d.name)->checked())
                return name + QLatin1String(" checked");
            break;
        case form::Kind::Label:
            if (static_cast<QLabel*>(widget)->text() != text(form.find<form::Label>(d.name)->caption()))
                return name + QLatin1String(" caption");
            break;
        case form::Kind::Edit:
            if (static_cast<QLineEdit*>(widget)->text() != text(form.find<form::Edit>(d.name)->text()))
                return name + QLatin1String(" text");
            break;
        case form::Kind::ComboBox: {
            const form::ComboBox* combo = form.find<form::ComboBox>(d.name);
            auto* shown = static_cast<QComboBox*>(widget);
            QStringList items;
            for (const std::string& item : combo->items())
                items.append(text(item));
            QStringList shownItems;
            for (int i = 0; i < shown->count(); ++i)
                shownItems.append(shown->itemText(i));
            if (shownItems != items)
                return name + QLatin1String(" items");
            if (shown->currentIndex() != combo->itemIndex())
                return name + QLatin1String(" index");
            if (shown->lineEdit()->text() != text(combo->text()))
                return name + QLatin1String(" text");
            break;
        }
        default:
            break;
        }
    }
    return {};
}
