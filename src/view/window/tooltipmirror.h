#pragma once

// Keeps the tooltips that explain the window in step with the model: why an option is locked,
// forced or fixed, and what the price of the last pass is made of. It listens to the model like
// the bindings do: a change of any control makes it word the explanations anew, a new price
// (or new ticks behind it) the breakdown, each once, after the action or pass that caused it;
// it writes a widget's tooltip only when its text changed. A pass that changes nothing costs it
// nothing. It does not decide what the texts say; the model does.

#include "form/changelistener.h"
#include "view/window/builder.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <string_view>
#include <vector>

class TForm1;

namespace view {

class ToolTipMirror : public form::ChangeListener {
public:
    ToolTipMirror(const TForm1& model, const WidgetMap& widgets);

    void controlChanged(const form::Control& control, form::Properties changed) override;
    void windowChanged(form::WindowValue value) override;

    // Words every text now.
    void refresh();

private:
    struct Explained {
        std::string_view control;
        QWidget* widget;
    };

    void refreshLater();
    void refreshExplanations();
    void refreshPrice();
    // Writes the tooltip and the accessible description, each only if it differs.
    static void show(QWidget* widget, const QString& toolTip, const QString& description);

    const TForm1& m_model;
    std::vector<Explained> m_explained;
    QList<QWidget*> m_priceWidgets;
    QTimer m_refresh;
    bool m_explanationsDue = false;
    bool m_priceDue = false;
};

} // namespace view
