/*
 * Gives every InfoLinkLabel a link role for assistive technology. A factory registered once
 * creates the interface when Qt asks for that class name. The state always carries the linked
 * flag, and the press action calls the label's activate only while the widget is enabled.
 */
#include "view/widgets/infolinkaccessible.h"

#include "view/widgets/infolinklabel.h"

namespace view {

namespace {

QAccessibleInterface* createInterface(const QString& className, QObject* object)
{
    // Returning null for any other object leaves it to other factories or to Qt's default
    // interfaces.
    if (className == QLatin1String(InfoLinkLabel::staticMetaObject.className()) && object->isWidgetType())
        return new InfoLinkAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

InfoLinkAccessible::InfoLinkAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {}

void InfoLinkAccessible::install()
{
    // The static local's initializer runs only on the first call, so the factory is registered
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
}

QAccessible::State InfoLinkAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
}

QStringList InfoLinkAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // Press is listed first, and only while the widget can be used.
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void InfoLinkAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && widget()->isEnabled()) {
        static_cast<InfoLinkLabel*>(widget())->activate();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace view
