/*
 * Builds the JSON by string concatenation: jsonReport wraps each code from jsonCode between
 * kJsonReportStart and jsonReportEnd, and codeJson writes one code's fields in a fixed order,
 * handing the nested parts to messageJson, problemsJson and orderJson. A Layout, passed down with
 * the current depth, decides whether separators are line breaks with two-space indentation or
 * inline text; some small lists (positions, values, address, price lines) are always inline. Every
 * string value goes through jsonString.
 */
#include "jsonreport.h"

#include "codepositions.h"
#include "utf8.h"

#include <array>
#include <cstdio>

namespace reader {

namespace {

// Keys for tools; the captions in the options stay German.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kAddressKeys = {{
    {"Edit1", "firstName"},
    {"Edit2", "surname"},
    {"Edit3", "street"},
    {"Edit4", "postcode"},
    {"Edit5", "town"},
}};

// Two spaces per level: depth 3 gives six spaces.
std::string indent(int depth)
{
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

// Where the pretty document breaks its lines the compact one (one order a line) writes nothing
// or a single space.
class Layout {
public:
    explicit Layout(bool pretty) : m_pretty(pretty) {}
    // Before the first member and after the last, at `depth`.
    std::string edge(int depth) const
    {
        // Compact output writes nothing here, so "[" or "{" is followed directly by the first
        // member.
        return m_pretty ? std::string("\n").append(indent(depth)) : std::string();
    }
    std::string between(int depth) const
    {
        // Compact separators are ", ", so a compact code stays on one line.
        return m_pretty ? std::string(",\n").append(indent(depth)) : std::string(", ");
    }
    bool pretty() const { return m_pretty; }

private:
    bool m_pretty;
};

// An empty list is written "[]" with no edges in either layout. Otherwise each problem is one
// inline object, separated at depth + 1 and closed at depth; pretty at depth 2 gives "[\n
// {…},\n      {…}\n    ]".
std::string problemsJson(const std::vector<Problem>& problems, int depth, const Layout& layout)
{
    if (problems.empty())
        return "[]";
    std::string out = std::string("[") + layout.edge(depth + 1);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i > 0)
            out += layout.between(depth + 1);
        out += "{\"positions\": [";
        for (std::size_t j = 0; j < problems[i].positions.size(); ++j)
            out += (j > 0 ? ", " : "") + std::to_string(problems[i].positions[j]);
        out += "], \"message\": " + jsonString(problems[i].message) + "}";
    }
    return out + layout.edge(depth) + "]";
}

std::string optionJson(const Option& o)
{
    std::string out = "{\"position\": " + std::to_string(o.position) +
                      ", \"control\": " + jsonString(o.control) +
                      ", \"caption\": " + jsonString(o.fullCaption) + ", \"value\": " + jsonString(o.value);
    // Each value form adds its own fields after the common four.
    switch (o.form) {
    case order::ValueForm::Index:
        // A negative index means nothing was chosen, so text is null.
        out += ", \"index\": " + std::to_string(o.index) +
               ", \"text\": " + (o.index < 0 ? "null" : jsonString(o.text));
        break;
    case order::ValueForm::Flag:
        out += std::string(", \"checked\": ") + (o.checked ? "true" : "false");
        break;
    case order::ValueForm::Text:
        out += ", \"text\": " + jsonString(o.text);
        break;
    }
    return out + "}";
}

std::string orderJson(const CheckedOrder& order, int depth, const Layout& layout)
{
    // Only a valid order gets the object; an invalid one is written as null.
    if (!order.valid())
        return "null";
    const int in = depth + 1;
    std::string out = std::string("{") + layout.edge(in);
    out += "\"kind\": " + jsonString(order.orderKind) + layout.between(in);
    out += std::string("\"options\": [") + layout.edge(in + 1);
    // Options follow the layout, one a line when pretty.
    for (std::size_t i = 0; i < order.options.size(); ++i)
        out += (i > 0 ? layout.between(in + 1) : std::string()) + optionJson(order.options[i]);
    out += layout.edge(in) + std::string("]") + layout.between(in);
    // An empty red-zone end is written as null.
    out += "\"redZoneEnd\": " + (order.redZoneEnd.empty() ? "null" : jsonString(order.redZoneEnd)) +
           layout.between(in);
    out += "\"address\": {";
    for (std::size_t i = 0; i < kAddressKeys.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(kAddressKeys[i].second) + ": " +
               jsonString(order.options[positionOf(kAddressKeys[i].first)].text);
    out += std::string("}") + layout.between(in);
    out += "\"price\": " + std::to_string(order.price) + layout.between(in);
    out += "\"priceLines\": [";
    for (std::size_t i = 0; i < order.priceLines.size(); ++i)
        out += (i > 0 ? ", " : "") + std::string("{\"caption\": ") + jsonString(order.priceLines[i].caption) +
               ", \"amount\": " + std::to_string(order.priceLines[i].amount) + "}";
    out += "]";
    return out + layout.edge(depth) + "}";
}

std::string textOrNull(const std::string& text)
{
    return text.empty() ? "null" : jsonString(text);
}

// Where the code came from and who sent it; null for a code in bare text.
std::string messageJson(const CheckedOrder& order)
{
    const MessageInfo* m = order.message.get();
    // Null when the order has no message info, or when it is not a mail and has neither a message
    // number nor a file.
    if (!m || (!m->isMail && m->origin.number == 0 && m->origin.file.empty()))
        return "null";
    // A number of 0 counts as none and is written as null.
    return "{\"number\": " + (m->origin.number > 0 ? std::to_string(m->origin.number) : std::string("null")) +
           ", \"file\": " + textOrNull(m->origin.file) + ", \"from\": " + textOrNull(m->headers.from) +
           ", \"address\": " + textOrNull(m->headers.address) + ", \"date\": " + textOrNull(m->headers.date) +
           ", \"subject\": " + textOrNull(m->headers.subject) +
           ", \"messageId\": " + textOrNull(m->headers.messageId) + "}";
}

std::string codeJson(const CheckedOrder& order, int depth, const Layout& layout)
{
    const int in = depth + 1;
    // Pretty output indents the opening brace itself, since the caller puts it right after a line
    // break; compact output writes none.
    std::string out = (layout.pretty() ? indent(depth) : std::string()) + std::string("{") + layout.edge(in);
    out += "\"source\": " + textOrNull(order.source) + layout.between(in);
    out += "\"message\": " + messageJson(order) + layout.between(in);
    out += "\"line\": " + std::to_string(order.line) + layout.between(in);
    out += "\"valid\": " + std::string(order.valid() ? "true" : "false") + layout.between(in);
    out +=
        "\"valueLine\": " + (order.hasValueLine ? jsonString(order.valueLine) : "null") + layout.between(in);
    out += "\"values\": [";
    for (std::size_t i = 0; i < order.values.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(order.values[i]);
    out += std::string("]") + layout.between(in);
    out += "\"errors\": " + problemsJson(order.errors, in, layout) + layout.between(in);
    out += "\"warnings\": " + problemsJson(order.warnings, in, layout) + layout.between(in);
    out += "\"order\": " + orderJson(order, in, layout);
    return out + layout.edge(depth) + "}";
}

} // namespace

// Walks the text one UTF-8 step at a time and escapes it for a JSON string.
std::string jsonString(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + 2);
    escaped.push_back('"');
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
                // A valid sequence is copied byte for byte from the input.
                escaped.append(text.substr(i, step.size));
            } else {
                // An invalid step is re-encoded from the character utf8::next reported for it.
                utf8::append(escaped, c);
            }
        }
        i += step.size;
    }
    escaped.push_back('"');
    return escaped;
}

std::string jsonCode(const CheckedOrder& order, bool pretty)
{
    // Pretty output starts at depth 2, matching the two levels each code sits inside in the
    // report; compact output starts at 0.
    return codeJson(order, pretty ? 2 : 0, Layout(pretty));
}

std::string jsonReport(const std::vector<CheckedOrder>& orders)
{
    std::string out(kJsonReportStart);
    for (std::size_t i = 0; i < orders.size(); ++i)
        out += (i > 0 ? ",\n" : "\n") + jsonCode(orders[i], true);
    out += jsonReportEnd(!orders.empty());
    return out;
}

std::string_view jsonReportEnd(bool anyCode)
{
    // With codes, the closing bracket gets its own line indented by two; without, "]" follows the
    // start text directly.
    return anyCode ? "\n  ]\n}\n" : "]\n}\n";
}

} // namespace reader
