/*
 * Builds the CSV list one row at a time. csvStart gives the byte-order mark and the header row,
 * and csvRow gives one order's row; both fill a Row, which puts the separator between fields and
 * lets appendCsvField quote and guard each one. The option columns come from one list that is
 * built once, and both functions walk it in the same order, so headers and rows stay aligned. A
 * change to the fixed fields at the start or end of one function must be made in the other as
 * well.
 */
#include "reader/report/csv.h"

#include "reader/codes/positions.h"

#include <algorithm>

namespace reader {

namespace {

constexpr std::string_view kRowEnd = "\r\n";

// The option columns in the order of the code; each radio group is one column.
enum class Column { Option, OrderKind, MainLighting };

// One column of the list: how its text is found, and the code position it stands for.
struct OptionColumn {
    Column kind;
    std::size_t position;
};

// Text positions get no option column, since the address fields follow in columns of their own
// from kAddress. RadioButton3 and RadioButton2 are skipped so that each radio group appears once,
// in the column at RadioButton4 or RadioButton1.
std::vector<OptionColumn> optionColumns()
{
    std::vector<OptionColumn> columns;
    for (std::size_t p = 0; p < kValueCount; ++p) {
        if (order::kPositions[p].form == order::ValueForm::Text || p == positionOf(&TForm1::RadioButton3) ||
            p == positionOf(&TForm1::RadioButton2))
            continue;
        const Column kind = p == positionOf(&TForm1::RadioButton4)   ? Column::OrderKind
                            : p == positionOf(&TForm1::RadioButton1) ? Column::MainLighting
                                                                     : Column::Option;
        columns.push_back({kind, p});
    }
    return columns;
}

const std::vector<OptionColumn>& columns()
{
    // Built on the first call and kept, so the header and every row read the same list.
    static const std::vector<OptionColumn> list = optionColumns();
    return list;
}

// One message per line. An empty list gives an empty field, and the line break between messages
// makes appendCsvField quote the field.
std::string joined(const std::vector<Problem>& problems)
{
    std::string text;
    for (const Problem& p : problems)
        text += (text.empty() ? "" : "\n") + p.message;
    return text;
}

// Collects the fields of one row, with the separator before all but the first. finish moves the
// text out, so a Row serves for one row only.
class Row {
public:
    void add(std::string_view text)
    {
        if (m_fields > 0)
            m_text += kCsvSeparator;
        appendCsvField(m_text, text);
        ++m_fields;
    }
    std::string finish() { return std::move(m_text) + std::string(kRowEnd); }

private:
    std::string m_text;
    std::size_t m_fields = 0;
};

std::string optionText(const CheckedOrder& order, const OptionColumn& column)
{
    const Option& option = order.options[column.position];
    switch (column.kind) {
    case Column::OrderKind:
        return order.orderKind();
    case Column::MainLighting:
        // Of the two main-lighting buttons, the first one checked gives its caption; if neither is
        // checked the field is empty.
        for (const auto button : {&TForm1::RadioButton1, &TForm1::RadioButton2})
            if (order.options[positionOf(button)].checked)
                return controlCaption(button);
        return {};
    case Column::Option:
        break;
    }
    // The end of the red zone is taken from order.redZoneEnd rather than from the option's own
    // text.
    if (constexpr std::size_t redZoneEnd = positionOf(&TForm1::ComboBox4); option.position == redZoneEnd)
        return order.redZoneEnd;
    if (option.form == order::ValueForm::Flag)
        return option.checked ? "ja" : "nein";
    return option.text;
}

} // namespace

void appendCsvField(std::string& out, std::string_view text)
{
    // A first character of =, +, -, @, tab or CR marks a formula, and the apostrophe goes inside
    // the quotes. For example, -5;x becomes "'-5;x" in quotes, =1 becomes '=1 without quotes, and
    // a"b becomes "a""b".
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const bool quoted = text.find_first_of(";\"\r\n") != std::string_view::npos;
    // Growing by 4096 beyond the need keeps a row of many short fields from reallocating at each
    // one.
    if (out.capacity() < out.size() + text.size() + 4)
        out.reserve(out.size() + text.size() + 4096);
    if (quoted)
        out += '"';
    if (formula)
        out += '\'';
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    if (quoted)
        out += '"';
}

std::string csvStart()
{
    Row row;
    for (std::string_view name :
         {"Nr.", "Quelle", "Nachricht", "UID", "Von", "Datum", "Betreff", "Message-ID", "Zeile", "Gültig"})
        row.add(name);
    for (const OptionColumn& column : columns()) {
        switch (column.kind) {
        case Column::OrderKind:
            row.add("Bestellart");
            break;
        case Column::MainLighting:
            row.add(controlCaption(&TForm1::GroupBox3));
            break;
        case Column::Option:
            row.add(fullCaptionOf(column.position));
            break;
        }
    }
    for (const auto edit : kAddress)
        row.add(captionOf(positionOf(edit)));
    for (std::string_view name : {"Umbaukosten (€)", "Warnungen", "Fehler", "Wertezeile"})
        row.add(name);
    // The mark leads only the header, so it appears once, at the start of the file.
    return std::string(kUtf8ByteOrderMark) + row.finish();
}

std::string csvRow(const CheckedOrder& order, std::size_t number)
{
    Row row;
    row.add(std::to_string(number));
    row.add(order.source());
    const MessageInfo* message = order.message.get();
    // The message number and UID are left empty when they are zero or when there is no message.
    row.add(message && message->origin.number > 0 ? std::to_string(message->origin.number) : "");
    row.add(message && message->origin.uid > 0 ? std::to_string(message->origin.uid) : "");
    // A copy, so that a missing message gives empty header fields.
    const MailHeaders headers = message ? message->headers : MailHeaders();
    row.add(headers.from);
    row.add(headers.date);
    row.add(headers.subject);
    row.add(headers.messageId.empty() ? "" : "<" + headers.messageId + ">");
    row.add(std::to_string(order.line));
    row.add(order.valid() ? "ja" : "nein");
    // An invalid order leaves every option, address and cost column empty but still writes them,
    // so the row has as many fields as the header.
    for (const OptionColumn& column : columns())
        row.add(order.valid() ? optionText(order, column) : std::string());
    for (const auto edit : kAddress)
        row.add(order.valid() ? std::string_view(order.options[positionOf(edit)].text) : std::string_view());
    row.add(order.valid() ? std::to_string(order.price) : "");
    row.add(joined(order.warnings));
    row.add(joined(order.errors));
    // A valid order is in its columns; an invalid one only here.
    row.add(order.valid() ? std::string_view() : std::string_view(order.valueLine));
    return row.finish();
}

} // namespace reader
