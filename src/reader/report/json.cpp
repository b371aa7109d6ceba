/*
 * Writes one checked order as a JSON object, pretty or compact, through JsonWriter, which collects
 * text and hands it to the caller's Write in pieces. codeJson lays out the object and calls
 * messageJson, problemsJson and orderJson (which calls optionJson) for the nested parts. Each of
 * these takes the depth of its own brackets, so the pretty form can indent them. Only string()
 * lets the buffer spill, so a piece handed on may end in the middle of an object; the caller joins
 * the pieces in the order they arrive.
 */
#include "reader/report/json.h"

#include "form/utf8.h"
#include "reader/codes/positions.h"

#include <array>
#include <cstdio>

namespace reader {

namespace {

// Keys for tools, one for each field of kAddress; the captions in the options stay German.
constexpr std::array<std::string_view, kAddress.size()> kAddressKeys = {"firstName", "surname", "street",
                                                                        "postcode", "town"};

// Writes the document piece by piece and hands on what it holds once that grows large, so that
// an order with a huge value is never held as a whole document as well.
class JsonWriter {
public:
    // The sink is kept by reference and must outlive the writer; writeJsonCode keeps both within
    // one call.
    JsonWriter(bool pretty, const Write& sink) : m_pretty(pretty), m_sink(sink) {}

    // Appends without spilling. Fixed text and numbers come through here, so the buffer can pass
    // the limit by them until the next string.
    JsonWriter& raw(std::string_view text)
    {
        m_out += text;
        return *this;
    }
    JsonWriter& string(std::string_view text)
    {
        appendJsonString(m_out, text);
        spill();
        return *this;
    }
    // An empty text is written as null, so an empty field and a missing one look the same in the
    // document.
    JsonWriter& textOrNull(std::string_view text) { return text.empty() ? raw("null") : string(text); }
    JsonWriter& number(long long n) { return raw(std::to_string(n)); }
    // Before the first member and after the last, at `depth`: the pretty document breaks the
    // line there, the compact one (one order a line) writes nothing.
    JsonWriter& edge(int depth)
    {
        if (m_pretty)
            newLine(depth);
        return *this;
    }
    // Compact gives ", ". Pretty gives a comma, then a line break indented to `depth` at two
    // spaces per level.
    JsonWriter& between(int depth)
    {
        if (!m_pretty)
            return raw(", ");
        m_out += ',';
        newLine(depth);
        return *this;
    }
    JsonWriter& indentation(int depth)
    {
        if (m_pretty)
            m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
        return *this;
    }

    // Hands on whatever is left; without this call the end of the order would never reach the
    // sink.
    void finish()
    {
        if (!m_out.empty())
            m_sink(m_out);
        m_out.clear();
    }

private:
    void newLine(int depth)
    {
        m_out += '\n';
        m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }
    // At 65536 bytes or more the buffer goes to the sink and starts empty again. Because the check
    // comes after a string is appended, one long string can make a single piece of any size.
    void spill()
    {
        if (m_out.size() >= (std::size_t(1) << 16)) {
            m_sink(m_out);
            m_out.clear();
        }
    }

    bool m_pretty;
    const Write& m_sink;
    std::string m_out;
};

// An empty list is written as [] on one line in both forms. Otherwise, in the pretty form each
// problem is an object on its own line, with its positions kept inline.
void problemsJson(JsonWriter& out, const std::vector<Problem>& problems, int depth)
{
    if (problems.empty()) {
        out.raw("[]");
        return;
    }
    out.raw("[").edge(depth + 1);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i > 0)
            out.between(depth + 1);
        out.raw("{\"positions\": [");
        for (std::size_t j = 0; j < problems[i].positions.size(); ++j)
            out.raw(j > 0 ? ", " : "").number(static_cast<long long>(problems[i].positions[j]));
        out.raw("], \"message\": ").string(problems[i].message).raw("}");
    }
    out.edge(depth).raw("]");
}

// "value" is the raw text found at the position. An Index option whose index is below zero,
// meaning none was chosen, gets a null "text".
void optionJson(JsonWriter& out, const CheckedOrder& order, const Option& o)
{
    out.raw("{\"position\": ").number(static_cast<long long>(o.position));
    out.raw(", \"control\": ").string(o.control).raw(", \"caption\": ").string(o.fullCaption());
    out.raw(", \"value\": ").string(order.values[o.position]);
    switch (o.form) {
    case order::ValueForm::Index:
        out.raw(", \"index\": ").number(o.index).raw(", \"text\": ");
        if (o.index < 0)
            out.raw("null");
        else
            out.string(o.text);
        break;
    case order::ValueForm::Flag:
        out.raw(", \"checked\": ").raw(o.checked ? "true" : "false");
        break;
    case order::ValueForm::Text:
        out.raw(", \"text\": ").string(o.text);
        break;
    }
    out.raw("}");
}

// An invalid order is null here; its values, value line and errors are still written in the
// enclosing object by codeJson.
void orderJson(JsonWriter& out, const CheckedOrder& order, int depth)
{
    if (!order.valid()) {
        out.raw("null");
        return;
    }
    const int in = depth + 1;
    out.raw("{").edge(in);
    out.raw("\"kind\": ").string(order.orderKind()).between(in);
    out.raw("\"options\": [").edge(in + 1);
    for (std::size_t i = 0; i < order.options.size(); ++i) {
        if (i > 0)
            out.between(in + 1);
        optionJson(out, order, order.options[i]);
    }
    out.edge(in).raw("]").between(in);
    out.raw("\"redZoneEnd\": ").textOrNull(order.redZoneEnd).between(in);
    // Address keys pair with kAddress by index. The address and the price lines are written inline
    // even in the pretty form.
    out.raw("\"address\": {");
    for (std::size_t i = 0; i < kAddressKeys.size(); ++i) {
        out.raw(i > 0 ? ", " : "").string(kAddressKeys[i]).raw(": ");
        out.string(order.options[positionOf(kAddress[i])].text);
    }
    out.raw("}").between(in);
    out.raw("\"price\": ").number(order.price).between(in);
    out.raw("\"priceLines\": [");
    for (std::size_t i = 0; i < order.priceLines.size(); ++i) {
        out.raw(i > 0 ? ", " : "").raw("{\"caption\": ").string(order.priceLines[i].caption);
        out.raw(", \"amount\": ").number(order.priceLines[i].amount).raw("}");
    }
    out.raw("]").edge(depth).raw("}");
}

// Where the code came from and who sent it; null for a code in bare text.
void messageJson(JsonWriter& out, const CheckedOrder& order)
{
    const MessageInfo* m = order.message.get();
    // A message that is not a mail and has no number, file or UID tells nothing, so it is written
    // as null too.
    if (!m || (!m->isMail && m->origin.number == 0 && m->origin.file.empty() && m->origin.uid == 0)) {
        out.raw("null");
        return;
    }
    out.raw("{\"number\": ");
    if (m->origin.number > 0)
        out.number(static_cast<long long>(m->origin.number));
    else
        out.raw("null");
    out.raw(", \"file\": ").textOrNull(m->origin.file).raw(", \"from\": ").textOrNull(m->headers.from);
    out.raw(", \"address\": ").textOrNull(m->headers.address).raw(", \"date\": ").textOrNull(m->headers.date);
    out.raw(", \"subject\": ").textOrNull(m->headers.subject);
    out.raw(", \"messageId\": ").textOrNull(m->headers.messageId).raw(", \"uid\": ");
    if (m->origin.uid > 0)
        out.number(static_cast<long long>(m->origin.uid));
    else
        out.raw("null");
    out.raw("}");
}

void codeJson(JsonWriter& out, const CheckedOrder& order, int depth)
{
    const int in = depth + 1;
    // Indented here because the sink writes only the line break before each code. Depth 2 places a
    // pretty code inside the "codes" array opened by kJsonReportStart.
    out.indentation(depth).raw("{").edge(in);
    out.raw("\"source\": ").textOrNull(order.source()).between(in);
    out.raw("\"message\": ");
    messageJson(out, order);
    out.between(in);
    out.raw("\"line\": ").number(static_cast<long long>(order.line)).between(in);
    out.raw("\"valid\": ").raw(order.valid() ? "true" : "false").between(in);
    out.raw("\"valueLine\": ");
    if (order.hasValueLine())
        out.string(order.valueLine);
    else
        out.raw("null");
    out.between(in).raw("\"values\": [");
    for (std::size_t i = 0; i < order.values.size(); ++i)
        out.raw(i > 0 ? ", " : "").string(order.values[i]);
    out.raw("]").between(in);
    out.raw("\"errors\": ");
    problemsJson(out, order.errors, in);
    out.between(in).raw("\"warnings\": ");
    problemsJson(out, order.warnings, in);
    out.between(in).raw("\"order\": ");
    orderJson(out, order, in);
    out.edge(depth).raw("}");
}

} // namespace

void appendJsonString(std::string& escaped, std::string_view text)
{
    // When capacity is short, reserving 4096 bytes beyond the need keeps repeated strings appended
    // to one buffer from reallocating each time.
    if (escaped.capacity() < escaped.size() + text.size() + 2)
        escaped.reserve(escaped.size() + text.size() + 4096);
    escaped.push_back('"');
    // Walks by character. Each step gives the decoded character, the number of bytes it took and
    // whether those bytes were valid UTF-8, and i moves on by that number.
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Step step = utf8::next(text, i);
        switch (const char32_t c = step.character) {
        case U'"':
            escaped += "\\\"";
            break;
        case U'\\':
            escaped += "\\\\";
            break;
        case U'\n':
            escaped += "\\n";
            break;
        case U'\r':
            escaped += "\\r";
            break;
        case U'\t':
            escaped += "\\t";
            break;
        case U'\b':
            escaped += "\\b";
            break;
        case U'\f':
            escaped += "\\f";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                escaped += code;
            } else if (step.valid) {
                // Valid characters are copied as their own bytes. Invalid ones are written as the
                // character the decoder reported, re-encoded, so the broken bytes never reach the
                // document.
                escaped.append(text.substr(i, step.size));
            } else {
                utf8::append(escaped, c);
            }
        }
        i += step.size;
    }
    escaped.push_back('"');
}

void writeJsonCode(const CheckedOrder& order, bool pretty, const Write& write)
{
    JsonWriter out(pretty, write);
    // Depth 2 fits the pretty document's codes array; the compact form writes no indentation
    // anyway.
    codeJson(out, order, pretty ? 2 : 0);
    out.finish();
}

std::string_view jsonReportEnd(bool anyCode)
{
    // With codes, the last one ends its line, so the array closes on its own indented line.
    // Without any, the ] follows the [ of kJsonReportStart directly, giving "codes": [].
    return anyCode ? "\n  ]\n}\n" : "]\n}\n";
}

} // namespace reader
