#include "tooltipmirror.h"

#include "explanations.h"
#include "pricebreakdown.h"
#include "textposition.h"
#include "tform1.h"

#include <QWidget>

namespace view {

namespace {

using textposition::fromUtf8;

// The price label and the caption that names it.
constexpr std::string_view kPriceLabels[] = {"Label18", "Label19"};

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

ToolTipMirror::ToolTipMirror(const TForm1& model, const WidgetMap& widgets, form::ChangeListener& next)
    : m_model(model), m_next(next)
{
    for (std::string_view control : logic::explainedControls()) {
        if (QWidget* widget = widgets.value(fromUtf8(control)))
            m_explained.push_back({control, widget});
    }
    for (std::string_view label : kPriceLabels) {
        if (QWidget* widget = widgets.value(fromUtf8(label)))
            m_priceWidgets.append(widget);
    }
    m_refresh.setSingleShot(true);
    QObject::connect(&m_refresh, &QTimer::timeout, &m_refresh, [this] { refresh(); });
}

void ToolTipMirror::propertyChanged(const form::Control& control, form::Property property)
{
    m_next.propertyChanged(control, property);
    // A handler's cascade changes many properties; the texts are made once, when it is over.
    if (!m_refresh.isActive() || m_refresh.interval() != 0)
        m_refresh.start(0);
}

void ToolTipMirror::refresh()
{
    m_refresh.stop();
    for (const Explained& explained : m_explained) {
        const QString text = fromUtf8(logic::explanation(m_model, explained.control));
        show(explained.widget, wrapped(text), text);
    }

    const std::string breakdown = logic::priceBreakdownText(m_model.pricedInputs());
    const QString price = fromUtf8(breakdown);
    for (QWidget* widget : std::as_const(m_priceWidgets))
        show(widget, price, price);
    // Ticks that changed show in the breakdown only after the next pass, and that pass may leave
    // the sum, and so every control, as it was. Then nothing would call again: look once more.
    if (logic::priceBreakdownText(logic::priceInputs(m_model)) != breakdown)
        m_refresh.start(m_model.Timer1.interval());
}

void ToolTipMirror::show(QWidget* widget, const QString& toolTip, const QString& description)
{
    if (widget->toolTip() != toolTip)
        widget->setToolTip(toolTip);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace view
