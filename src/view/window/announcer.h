#pragma once

// Tells a screen reader what the customer must learn of without looking at the window: the new
// cost after a change, and the warning pair appearing or going. It speaks through a notification
// that assistive technology reads out where it is: nothing takes the focus, nothing is drawn.
// It speaks once the price has settled after a change (a change can move the price over two
// passes, through the states the pass forces), and only when the cost or the warning changed.
// It hears of both as the window's own values, once a pass is over.

#include "form/changelistener.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <string>

class TForm1;

namespace view {

// The notification itself: an empty widget, shown for each announcement, whose accessible name
// is the announced text.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);
    void say(const QString& text);
};

class Announcer : public form::ChangeListener {
public:
    Announcer(const TForm1& model, QWidget& window);

    void windowChanged(form::WindowValue value) override;

    Announcement* announcement() const { return m_announcement; }

private:
    void announceChanges();
    QString priceText() const;
    bool warningShown() const;

    const TForm1& m_model;
    Announcement* m_announcement;
    QTimer m_settle;
    // The designed "0 €" is no price; the first pass puts in that of the untouched window.
    bool m_priceKnown = false;
    std::string m_shownPrice;
    QString m_announcedPrice;
    bool m_announcedWarning;
};

} // namespace view
