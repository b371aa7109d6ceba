/*
 * Builds the readable report of one order as lines of text. Writer writes the heading, then either
 * the options grouped as in the window (for a valid order) or the errors (for an invalid one),
 * then the warnings. Each option is looked up through positionOf by its control's member pointer.
 * Customer text passes through printable or appendPrintable before it is written. placeOf supplies
 * the place of a code to both the heading and repeatNote.
 */
#include "reader/report/text.h"

#include "reader/codes/positions.h"
#include "reader/text/printable.h"

namespace reader {

namespace {

constexpr std::string_view kNotChosen = "nicht gewählt";

// " aus „post.mbox“, Nachricht 3, Zeile 12": where a code stands.
std::string placeOf(const CheckedOrder& order)
{
    std::string text;
    if (!order.source().empty())
        text += " aus „" + printable(order.source()) + "“";
    if (order.message && order.message->origin.number > 0 && order.message->origin.file.empty())
        text += ", Nachricht " + std::to_string(order.message->origin.number);
    if (order.message && order.message->origin.uid > 0)
        text += ", UID " + std::to_string(order.message->origin.uid);
    return text + ", Zeile " + std::to_string(order.line);
}

class Writer {
public:
    Writer(const CheckedOrder& order, std::size_t number) : m_order(order), m_number(number) {}

    // Moves the text out, so each Writer can write only once.
    std::string write()
    {
        heading();
        if (m_order.valid())
            order();
        else
            problems("Fehler:", m_order.errors);
        problems("Warnungen:", m_order.warnings);
        return std::move(m_out);
    }

private:
    // Indents by two spaces per level of depth.
    void line(int depth, std::string_view text)
    {
        m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
        m_out += text;
        m_out += '\n';
    }

    // A caption and a customer's text, which may be long: written without a copy of its own.
    void line(int depth, std::string_view caption, std::string_view text)
    {
        m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
        m_out += caption;
        appendPrintable(m_out, text);
        m_out += '\n';
    }

    void heading()
    {
        line(0, "Bestellcode " + std::to_string(m_number) + placeOf(m_order) + ": " +
                    (m_order.valid() ? "gültig" : "ungültig"));
        // Mail headers are shown only for a mail, and a missing header reads (fehlt).
        if (const MessageInfo* message = m_order.message.get(); message && message->isMail) {
            const MailHeaders& h = message->headers;
            for (const auto& [caption, text] :
                 {std::pair("Von", h.from), std::pair("Datum", h.date), std::pair("Betreff", h.subject)})
                line(0,
                     std::string(caption) + ": " + (text.empty() ? std::string("(fehlt)") : printable(text)));
            line(0, "Message-ID: " +
                        (h.messageId.empty() ? std::string("(fehlt)") : "<" + printable(h.messageId) + ">"));
        }
        // The value line appears only for an invalid order, whose options are not listed.
        if (!m_order.valid())
            line(0, "Wertezeile: ", m_order.hasValueLine() ? std::string_view(m_order.valueLine) : "(keine)");
    }

    template <class Kind> const Option& option(Kind TForm1::*control) const
    {
        return m_order.options[positionOf(control)];
    }

    template <class Kind> void value(int depth, Kind TForm1::*control)
    {
        const Option& o = option(control);
        std::string text;
        // Text values go through the three-argument line so that a long customer text is not
        // copied; an empty one reads (leer).
        switch (o.form) {
        case order::ValueForm::Index:
            text = o.index < 0 ? std::string(kNotChosen) : printable(o.text);
            break;
        case order::ValueForm::Flag:
            text = o.checked ? "ja" : "nein";
            break;
        case order::ValueForm::Text:
            line(depth, o.caption() + ": ", o.text.empty() ? "(leer)" : std::string_view(o.text));
            return;
        }
        line(depth, o.caption() + ": " + text);
    }

    // A radio group shown as one line: its caption and the chosen button's caption.
    void choice(int depth, std::string_view caption, form::RadioButton TForm1::*first,
                form::RadioButton TForm1::*second)
    {
        std::string chosen = "keine Auswahl";
        // A later checked button overrides an earlier one; with none checked, the line reads keine
        // Auswahl.
        for (const auto button : {first, second}) {
            if (option(button).checked)
                chosen = controlCaption(button);
        }
        line(depth, std::string(caption) + ": " + chosen);
    }

    void section(int depth, form::GroupBox TForm1::*group) { line(depth, controlCaption(group) + ":"); }

    // The layout follows the window's group boxes, and a greater depth nests an entry under the
    // line above it.
    void order()
    {
        line(0, "Bestellart: " + m_order.orderKind());
        line(0, "");

        section(0, &TForm1::GroupBox1);
        value(1, &TForm1::ComboBox1);
        value(1, &TForm1::ComboBox2);
        value(1, &TForm1::ComboBox3);
        // The red zone's end comes from order.redZoneEnd, which may be set while the window's
        // combo box has no index; in that case it is marked as derived.
        const Option& end = option(&TForm1::ComboBox4);
        std::string endText = m_order.redZoneEnd.empty() ? std::string(kNotChosen) : m_order.redZoneEnd;
        if (!m_order.redZoneEnd.empty() && end.index < 0)
            endText += " (abgeleitet, im Fenster nicht ausgewählt)";
        line(1, end.caption() + ": " + endText);
        value(1, &TForm1::ComboBox5);
        value(1, &TForm1::CheckBox1);

        section(0, &TForm1::GroupBox7);
        value(1, &TForm1::CheckBox5);
        value(1, &TForm1::CheckBox10);
        value(1, &TForm1::ComboBox11);
        value(1, &TForm1::ComboBox12);

        section(0, &TForm1::GroupBox2);
        choice(1, controlCaption(&TForm1::GroupBox3), &TForm1::RadioButton1, &TForm1::RadioButton2);
        value(2, &TForm1::ComboBox6);
        section(1, &TForm1::GroupBox5);
        value(2, &TForm1::CheckBox2);
        value(2, &TForm1::ComboBox7);
        value(2, &TForm1::ComboBox8);

        section(0, &TForm1::GroupBox4);
        value(1, &TForm1::CheckBox3);
        value(2, &TForm1::ComboBox9);
        value(1, &TForm1::CheckBox4);
        value(2, &TForm1::ComboBox10);
        value(1, &TForm1::CheckBox6);
        value(1, &TForm1::CheckBox8);
        value(1, &TForm1::CheckBox9);

        section(0, &TForm1::GroupBox8);
        for (const auto edit : kAddress)
            value(1, edit);

        line(0, controlCaption(&TForm1::Label18) + ": " + m_order.priceCaption);
        // Positive amounts get a plus sign and negative ones carry their own minus: 250 gives +250
        // €, -40 gives -40 €, and 0 gives 0 €.
        for (const PriceLine& row : m_order.priceLines)
            line(1, std::string(row.caption) + ": " + (row.amount > 0 ? "+" : "") +
                        std::to_string(row.amount) + " €");
    }

    void problems(std::string_view title, const std::vector<Problem>& list)
    {
        // An empty list writes nothing, not even the title.
        if (list.empty())
            return;
        line(0, title);
        for (const Problem& p : list)
            line(1, "- " + printable(p.message));
    }

    const CheckedOrder& m_order;
    std::size_t m_number;
    std::string m_out;
};

} // namespace

std::string textReport(const CheckedOrder& order, std::size_t number)
{
    return Writer(order, number).write();
}

std::string repeatNote(const CheckedOrder& repeat, std::size_t first)
{
    // Ends in a line break like a report, so the blank line TextSink puts before the next
    // paragraph sets it apart.
    return "Bestellcode" + placeOf(repeat) + ": derselbe Absender und dieselben 30 Werte wie Bestellcode " +
           std::to_string(first) + "; nicht noch einmal aufgeführt.\n";
}

} // namespace reader
