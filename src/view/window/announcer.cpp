/*
 * Announcement turns an invisible widget into a notification: a factory gives it the notification
 * role, and say shows it anew with the text as its accessible name. Announcer keeps the last price
 * caption seen and what it last announced. A warning change, or a change of the price caption,
 * starts a single-shot timer. When the timer fires, announceChanges compares the current warning
 * and price with what was last said, and speaks only the differences, joined into one
 * announcement.
 */
#include "view/window/announcer.h"

#include "form/tform1.h"
#include "view/utils/textposition.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace view {

namespace {

using textposition::fromUtf8;

QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(Announcement::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
    // No focus, no mouse, no size: assistive technology finds it, and the user never meets it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
}

void Announcement::say(const QString& text)
{
    // A screen reader reads a notification out when it is shown.
    hide();
    setAccessibleName(text);
    show();
}

Announcer::Announcer(const TForm1& model, QWidget& window)
    : m_model(model), m_announcement(new Announcement(&window)), m_shownPrice(model.Label19.caption()),
      m_announcedWarning(warningShown())
{
    m_settle.setSingleShot(true);
    // Two passes settle the price after any change; half a pass more lets the second one run.
    m_settle.setInterval(model.Timer1.interval() * 5 / 2);
    QObject::connect(&m_settle, &QTimer::timeout, &m_settle, [this] { announceChanges(); });
}

void Announcer::windowChanged(form::WindowValue value)
{
    if (value == form::WindowValue::Warning) {
        // Starting a running timer restarts it, so a burst of changes ends in one announcement.
        m_settle.start();
        return;
    }
    // New ticks behind the same sum are nothing to tell.
    if (m_model.Label19.caption() == m_shownPrice)
        return;
    m_shownPrice = m_model.Label19.caption();
    // The first price change records the untouched window's price as already told, without
    // speaking it.
    if (!m_priceKnown) {
        m_priceKnown = true;
        m_announcedPrice = priceText();
    } else {
        m_settle.start();
    }
}

void Announcer::announceChanges()
{
    QStringList news;
    if (const bool warning = warningShown(); warning != m_announcedWarning) {
        m_announcedWarning = warning;
        const QString text =
            fromUtf8(m_model.Label13.caption()) + QLatin1Char(' ') + fromUtf8(m_model.Label20.caption());
        // A warning that appears is read as it stands; one that goes is read with a prefix saying
        // it no longer applies.
        news.append(warning ? text : QStringLiteral("Hinweis entfällt: ") + text);
    }
    if (const QString price = priceText(); price != m_announcedPrice) {
        m_announcedPrice = price;
        news.append(price);
    }
    if (!news.isEmpty())
        m_announcement->say(news.join(QLatin1Char(' ')));
}

QString Announcer::priceText() const
{
    return fromUtf8(m_model.Label18.caption()) + fromUtf8(m_model.Label19.caption());
}

bool Announcer::warningShown() const
{
    return m_model.warningShown();
}

} // namespace view
