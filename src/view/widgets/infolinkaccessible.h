#pragma once

// What assistive technology sees of an info link: a link, named by its caption, described by
// the option it explains, with a press action that activates it like a click.

#include <QAccessibleWidget>

namespace view {

class InfoLinkAccessible : public QAccessibleWidget {
public:
    explicit InfoLinkAccessible(QWidget* widget);

    // Registers the interface for every InfoLinkLabel; calling it again does nothing.
    static void install();

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace view
