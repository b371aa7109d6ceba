#include "view/window/tooltipmirror.h"

#include "form/tform1.h"
#include "logic/explanations.h"
#include "logic/pricebreakdown.h"
#include "view/utils/textposition.h"

#include <QWidget>

namespace view {

namespace {

using textposition::fromUtf8;

// Beyond this many characters a line of an explanation wraps, at a space. Qt wraps only rich
// text, at widths it guesses, and breaks "km/h" at its slash.
constexpr qsizetype kLineLength = 60;

QStringList linesOf(const QStringList& words, qsizetype length)
{
    QStringList lines;
    for (const QString& word : words) {
        if (lines.isEmpty() || lines.last().size() + 1 + word.size() > length)
            lines.append(word);
        else
            lines.last() += QLatin1Char(' ') + word;
    }
    return lines;
}

// As few lines as at the longest length, and of even lengths, so no word is left on its own.
QString wrapped(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype count = linesOf(words, kLineLength).size();
    for (qsizetype length = count > 0 ? text.size() / count : kLineLength; length < kLineLength; ++length) {
        if (const QStringList lines = linesOf(words, length); lines.size() == count)
            return lines.join(QLatin1Char('\n'));
    }
    return linesOf(words, kLineLength).join(QLatin1Char('\n'));
}

} // namespace

ToolTipMirror::ToolTipMirror(const TForm1& model, const WidgetMap& widgets) : m_model(model)
{
    for (std::string_view control : logic::explainedControls()) {
        if (QWidget* widget = widgets.value(fromUtf8(control)))
            m_explained.push_back({control, widget});
    }
    // The price and the caption that names it.
    for (const form::Label* label : {&model.Label18, &model.Label19}) {
        if (QWidget* widget = widgets.value(fromUtf8(label->name())))
            m_priceWidgets.append(widget);
    }
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    QObject::connect(&m_refresh, &QTimer::timeout, &m_refresh, [this] {
        if (m_explanationsDue)
            refreshExplanations();
        if (m_priceDue)
            refreshPrice();
    });
}

void ToolTipMirror::controlChanged(const form::Control& /*control*/, form::Properties /*changed*/)
{
    // A handler's cascade changes many controls; the texts are worded once, when it is over.
    m_explanationsDue = true;
    refreshLater();
}

void ToolTipMirror::windowChanged(form::WindowValue value)
{
    if (value != form::WindowValue::Price)
        return;
    m_priceDue = true;
    refreshLater();
}

void ToolTipMirror::refreshLater()
{
    if (!m_refresh.isActive())
        m_refresh.start();
}

void ToolTipMirror::refresh()
{
    m_refresh.stop();
    refreshExplanations();
    refreshPrice();
}

void ToolTipMirror::refreshExplanations()
{
    m_explanationsDue = false;
    for (const Explained& explained : m_explained) {
        const QString text = fromUtf8(logic::explanation(m_model, explained.control));
        show(explained.widget, wrapped(text), text);
    }
}

void ToolTipMirror::refreshPrice()
{
    m_priceDue = false;
    const QString price = fromUtf8(logic::priceBreakdownText(m_model.pricedInputs()));
    for (QWidget* widget : std::as_const(m_priceWidgets))
        show(widget, price, price);
}

void ToolTipMirror::show(QWidget* widget, const QString& toolTip, const QString& description)
{
    if (widget->toolTip() != toolTip)
        widget->setToolTip(toolTip);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace view
