#pragma once

// Keeps the tooltips that explain the window in step with the model: why an option is locked,
// forced or fixed, and what the price of the last pass is made of. Every real change reaches it
// on its way to the widget mirror; it then recomputes the texts once, after the action or pass
// that changed something, and writes a widget's tooltip only when its text changed. A pass that
// changes nothing costs it nothing. It does not decide what the texts say; the model does.

#include "changelistener.h"
#include "windowbuilder.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <string_view>
#include <vector>

class TForm1;

namespace view {

class ToolTipMirror : public form::ChangeListener {
public:
    // Every change goes on to `next` first, so the widgets show the state the texts are made of.
    ToolTipMirror(const TForm1& model, const WidgetMap& widgets, form::ChangeListener& next);

    void propertyChanged(const form::Control& control, form::Property property) override;

    // Recomputes every text now.
    void refresh();

private:
    struct Explained {
        std::string_view control;
        QWidget* widget;
    };

    // Writes the tooltip and the accessible description, each only if it differs.
    static void show(QWidget* widget, const QString& toolTip, const QString& description);

    const TForm1& m_model;
    form::ChangeListener& m_next;
    std::vector<Explained> m_explained;
    QList<QWidget*> m_priceWidgets;
    QTimer m_refresh;
};

} // namespace view
