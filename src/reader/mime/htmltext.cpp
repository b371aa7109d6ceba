/*
 * Turns HTML into readable lines by running libxml2's push parser with three SAX callbacks that
 * all reach one TextWriter through the context pointer. Each element name is looked up in a table
 * of roles, and names not in it count as inline. The writer does not write line breaks and spaces
 * at once: it counts them as owed and writes them only when the next visible byte comes. That is
 * why breaks before the first text are dropped and nested block edges merge. Skip and pre roles
 * keep depth counters, so nested elements of those kinds stay balanced.
 */
#include "reader/mime/htmltext.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace reader {

namespace {

enum class Role { Inline, Break, Line, Paragraph, Cell, Skip, Pre };

struct ElementRole {
    std::string_view name;
    Role role;
};

constexpr std::array<ElementRole, 33> kRoles = {{
    {"br", Role::Break},        {"div", Role::Line},
    {"tr", Role::Line},         {"li", Role::Line},
    {"dt", Role::Line},         {"dd", Role::Line},
    {"address", Role::Line},    {"center", Role::Line},
    {"form", Role::Line},       {"header", Role::Line},
    {"footer", Role::Line},     {"section", Role::Line},
    {"article", Role::Line},    {"caption", Role::Line},
    {"p", Role::Paragraph},     {"h1", Role::Paragraph},
    {"h2", Role::Paragraph},    {"h3", Role::Paragraph},
    {"h4", Role::Paragraph},    {"h5", Role::Paragraph},
    {"h6", Role::Paragraph},    {"blockquote", Role::Paragraph},
    {"table", Role::Paragraph}, {"ul", Role::Paragraph},
    {"ol", Role::Paragraph},    {"dl", Role::Paragraph},
    {"hr", Role::Paragraph},    {"td", Role::Cell},
    {"th", Role::Cell},         {"script", Role::Skip},
    {"style", Role::Skip},      {"head", Role::Skip},
    {"pre", Role::Pre},
}};

// The search is linear and the comparison exact, so a name matches only as the table spells it, in
// lower case.
Role roleOf(const xmlChar* name)
{
    const std::string_view element(reinterpret_cast<const char*>(name));
    const auto it = std::find_if(kRoles.begin(), kRoles.end(),
                                 [element](const ElementRole& r) { return r.name == element; });
    return it == kRoles.end() ? Role::Inline : it->role;
}

class TextWriter {
public:
    // Only <br> adds a break on top of those already owed; every other role goes through edge as
    // an opening.
    void start(Role role)
    {
        if (role == Role::Break)
            breakLine(1, true);
        else
            edge(role, +1);
    }

    void end(Role role) { edge(role, -1); }

    void text(std::string_view text)
    {
        if (m_skip > 0)
            return;
        // Bytes outside ASCII pass through unchanged, so UTF-8 sequences stay whole; only ASCII
        // whitespace and the pair C2 A0 are treated as spaces.
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // U+00A0, the no-break space, separates words like a space.
            const bool noBreakSpace = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
            // Inside pre, each \n becomes one added break and \r is dropped, so CRLF gives a
            // single line break.
            if (m_pre > 0 && (c == '\n' || c == '\r')) {
                if (c == '\n')
                    breakLine(1, true);
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || noBreakSpace) {
                // Inside pre, every whitespace byte is written at once as a space, so runs of
                // spaces keep their width.
                if (m_pre > 0) {
                    write();
                    m_out += ' ';
                } else {
                    // A block holding only a no-break space is an empty line a person sees, as
                    // webmail writes one (<div>&nbsp;</div>): the line is started.
                    if (noBreakSpace && m_breaks > 0)
                        write();
                    m_space = true;
                }
                // Steps past the A0 byte of the two-byte no-break space.
                i += noBreakSpace ? 1 : 0;
                continue;
            }
            // Each visible byte first settles the breaks and the space owed before it.
            write();
            m_out += c;
        }
    }

    // Moves the buffer out, so the writer holds nothing afterwards.
    std::string finish()
    {
        if (!m_out.empty())
            m_out += '\n';
        return std::move(m_out);
    }

private:
    // The start (+1) or end (-1) of an element: blocks break the line on both edges.
    void edge(Role role, int step)
    {
        switch (role) {
        case Role::Line:
            breakLine(1, false);
            break;
        case Role::Paragraph:
            breakLine(2, false);
            break;
        case Role::Pre:
            // Clamped at zero so a stray end tag cannot push the depth below zero and hide later
            // text.
            m_pre = std::max(0, m_pre + step);
            breakLine(2, false);
            break;
        case Role::Cell:
            // Cells in a row are joined by a space, not a line break.
            m_space = true;
            break;
        case Role::Skip:
            m_skip = std::max(0, m_skip + step);
            break;
        case Role::Break:
        case Role::Inline:
            break;
        }
    }

    // Line breaks owed before the next text: a <br> adds one, a block edge asks for at least one
    // (or two around a paragraph), so nested blocks give no run of empty lines.
    void breakLine(int lines, bool adds)
    {
        // Example: <br><br> owes 2; <div><p> owes max(1,2)=2; a </p> followed by <br> owes 2+1=3.
        m_breaks = adds ? m_breaks + lines : std::max(m_breaks, lines);
        m_space = false;
    }

    void write()
    {
        // Breaks owed before any output are thrown away, so the text never starts with empty
        // lines.
        if (m_breaks > 0) {
            if (!m_out.empty())
                m_out.append(static_cast<std::size_t>(m_breaks), '\n');
            m_breaks = 0;
            m_space = false;
        }
        // No space is written at the start of a line.
        if (m_space && !m_out.empty() && m_out.back() != '\n')
            m_out += ' ';
        m_space = false;
    }

    std::string m_out;
    int m_breaks = 0;
    bool m_space = false;
    int m_skip = 0;
    int m_pre = 0;
};

TextWriter& writer(void* context)
{
    return *static_cast<TextWriter*>(context);
}

void onStart(void* context, const xmlChar* name, const xmlChar**)
{
    writer(context).start(roleOf(name));
}

void onEnd(void* context, const xmlChar* name)
{
    writer(context).end(roleOf(name));
}

void onCharacters(void* context, const xmlChar* characters, int length)
{
    writer(context).text(
        std::string_view(reinterpret_cast<const char*>(characters), static_cast<std::size_t>(length)));
}

} // namespace

void prepareHtmlReading()
{
    xmlInitParser();
}

std::string htmlToText(std::string_view html)
{
    xmlInitParser();
    htmlSAXHandler handler;
    // Zeroed so every callback not set is null and the parser ignores that event.
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = onStart;
    handler.endElement = onEnd;
    handler.characters = onCharacters;
    // Whitespace the parser calls ignorable is routed here too, so it still separates words.
    handler.ignorableWhitespace = onCharacters;

    TextWriter text;
    htmlParserCtxtPtr parser =
        htmlCreatePushParserCtxt(&handler, &text, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    // If no parser can be made, the HTML comes back unchanged as the text.
    if (!parser)
        return std::string(html);
    // The text is UTF-8 already, whatever a <meta> element in it says; and nothing is fetched.
    htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                   HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
    // Fed in 1 MiB pieces because htmlParseChunk takes an int length; 3.5 MiB of HTML takes four
    // calls.
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    while (!html.empty()) {
        const std::size_t n = std::min(html.size(), kPiece);
        htmlParseChunk(parser, html.data(), static_cast<int>(n), 0);
        html.remove_prefix(n);
    }
    // The terminate flag flushes what is buffered and sends the remaining end events.
    htmlParseChunk(parser, nullptr, 0, 1);
    htmlFreeParserCtxt(parser);
    return text.finish();
}

} // namespace reader
