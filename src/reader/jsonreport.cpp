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

std::string indent(int depth)
{
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

std::string problemsJson(const std::vector<Problem>& problems, int depth)
{
    if (problems.empty())
        return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        out += indent(depth + 1) + "{\"positions\": [";
        for (std::size_t j = 0; j < problems[i].positions.size(); ++j)
            out += (j > 0 ? ", " : "") + std::to_string(problems[i].positions[j]);
        out += "], \"message\": " + jsonString(problems[i].message) + "}";
        out += i + 1 < problems.size() ? ",\n" : "\n";
    }
    return out + indent(depth) + "]";
}

std::string optionJson(const Option& o)
{
    std::string out = "{\"position\": " + std::to_string(o.position) +
                      ", \"control\": " + jsonString(o.control) +
                      ", \"caption\": " + jsonString(o.fullCaption) + ", \"value\": " + jsonString(o.value);
    switch (o.form) {
    case order::ValueForm::Index:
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

std::string orderJson(const CheckedOrder& order, int depth)
{
    if (!order.valid())
        return "null";
    const std::string in = indent(depth + 1);
    std::string out = "{\n";
    out += in + "\"kind\": " + jsonString(order.orderKind) + ",\n";
    out += in + "\"options\": [\n";
    for (std::size_t i = 0; i < order.options.size(); ++i)
        out +=
            indent(depth + 2) + optionJson(order.options[i]) + (i + 1 < order.options.size() ? ",\n" : "\n");
    out += in + "],\n";
    out +=
        in + "\"redZoneEnd\": " + (order.redZoneEnd.empty() ? "null" : jsonString(order.redZoneEnd)) + ",\n";
    out += in + "\"address\": {";
    for (std::size_t i = 0; i < kAddressKeys.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(kAddressKeys[i].second) + ": " +
               jsonString(order.options[positionOf(kAddressKeys[i].first)].text);
    out += "},\n";
    out += in + "\"price\": " + std::to_string(order.price) + ",\n";
    out += in + "\"priceLines\": [";
    for (std::size_t i = 0; i < order.priceLines.size(); ++i)
        out += (i > 0 ? ", " : "") + std::string("{\"caption\": ") + jsonString(order.priceLines[i].caption) +
               ", \"amount\": " + std::to_string(order.priceLines[i].amount) + "}";
    out += "]\n";
    return out + indent(depth) + "}";
}

std::string codeJson(const CheckedOrder& order, int depth)
{
    const std::string in = indent(depth + 1);
    std::string out = indent(depth) + "{\n";
    out += in + "\"source\": " + (order.source.empty() ? "null" : jsonString(order.source)) + ",\n";
    out += in + "\"line\": " + std::to_string(order.line) + ",\n";
    out += in + "\"valid\": " + (order.valid() ? "true" : "false") + ",\n";
    out += in + "\"valueLine\": " + (order.hasValueLine ? jsonString(order.valueLine) : "null") + ",\n";
    out += in + "\"values\": [";
    for (std::size_t i = 0; i < order.values.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(order.values[i]);
    out += "],\n";
    out += in + "\"errors\": " + problemsJson(order.errors, depth + 1) + ",\n";
    out += in + "\"warnings\": " + problemsJson(order.warnings, depth + 1) + ",\n";
    out += in + "\"order\": " + orderJson(order, depth + 1) + "\n";
    return out + indent(depth) + "}";
}

} // namespace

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
                escaped.append(text.substr(i, step.size));
            } else {
                utf8::append(escaped, c);
            }
        }
        i += step.size;
    }
    escaped.push_back('"');
    return escaped;
}

std::string jsonReport(const std::vector<CheckedOrder>& orders)
{
    std::string out = "{\n  \"codes\": [";
    for (std::size_t i = 0; i < orders.size(); ++i)
        out += (i > 0 ? ",\n" : "\n") + codeJson(orders[i], 2);
    out += orders.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace reader
