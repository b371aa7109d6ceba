#include "reader/codes/finder.h"

#include "order/ordercode.h"
#include "reader/text/ascii.h"

#include <algorithm>

namespace reader {

namespace {

constexpr std::size_t kCommasInCode = order::kPositions.size() - 1;

// One or more '>', possibly with spaces between them, and the one space a mail program puts after
// the last. A line without a leading '>' is left alone.
std::string_view withoutQuoteMarkers(std::string_view line)
{
    if (!line.starts_with('>'))
        return line;
    std::size_t end = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '>')
            end = i + 1;
        else if (line[i] != ' ')
            break;
    }
    line.remove_prefix(end);
    if (line.starts_with(' '))
        line.remove_prefix(1);
    return line;
}

bool isBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Where the header starts in `line`. Letter case is ignored: a customer who retyped the header
// still sent a code.
std::size_t findHeader(std::string_view line)
{
    return findIgnoringCase(line, order::kHeader);
}

// A line that can carry (part of) a value line. A header ends the code only where it starts the
// line: inside a value line its words are part of an address, pasted there from the clipboard.
bool continuesCode(std::string_view line)
{
    // A signature separator, which some mail programs send without its space.
    if (isBlank(line) || line == "-- " || line == "--")
        return false;
    const std::size_t header = findHeader(line);
    return header == std::string_view::npos || !isBlank(line.substr(0, header));
}

// The lines of a text one at a time, without their line ends and quote markers, so a mail of
// any size is looked at without a second copy of its lines. A line ends at LF, or at a CR that no
// CR or LF follows, as a code scanner typing the QR code's text may end its lines; "\r\r\n" stays
// one line end.
class LineCursor {
public:
    explicit LineCursor(std::string_view text)
        : m_text(text), m_nextLf(text.find('\n')), m_nextCr(text.find('\r'))
    {
        load();
    }

    bool atEnd() const { return m_start >= m_text.size(); }
    std::string_view line() const { return m_line; }
    std::size_t number() const { return m_number; }
    void advance()
    {
        m_start = std::min(m_start + m_lineSize + 1, m_text.size());
        ++m_number;
        load();
    }

private:
    // Every line of every mail passes here: the next LF and CR are found with the library's fast
    // search and kept until passed, so the text is searched once for each, however its lines end.
    static std::size_t next(std::string_view text, char c, std::size_t& kept, std::size_t from)
    {
        if (kept < from)
            kept = text.find(c, from);
        return kept;
    }

    std::size_t lineSize()
    {
        const std::size_t lf = next(m_text, '\n', m_nextLf, m_start);
        for (std::size_t cr = next(m_text, '\r', m_nextCr, m_start); cr < lf;
             cr = next(m_text, '\r', m_nextCr, cr + 1)) {
            if (cr + 1 == m_text.size() || (m_text[cr + 1] != '\r' && m_text[cr + 1] != '\n'))
                return cr - m_start;
        }
        return (lf == std::string_view::npos ? m_text.size() : lf) - m_start;
    }

    void load()
    {
        m_lineSize = atEnd() ? 0 : lineSize();
        std::string_view line = m_text.substr(m_start, m_lineSize);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_line = withoutQuoteMarkers(line);
    }

    std::string_view m_text;
    std::size_t m_start = 0;
    std::size_t m_nextLf;
    std::size_t m_nextCr;
    std::string_view m_line;
    std::size_t m_lineSize = 0;
    std::size_t m_number = 1;
};

} // namespace

void findCodes(std::string_view text, const std::function<void(FoundCode&&)>& found)
{
    LineCursor lines(text);
    while (!lines.atEnd()) {
        const std::size_t header = findHeader(lines.line());
        if (header == std::string_view::npos) {
            lines.advance();
            continue;
        }
        FoundCode code;
        code.line = lines.number();
        std::size_t commas = 0;
        auto take = [&code, &commas](std::string_view part) {
            if (!code.valueLine.empty() && !part.empty()) {
                const char before = code.valueLine.back();
                const char after = part.front();
                // Right beside a comma and no space: the break lies between two values.
                const bool betweenValues = (before == ',' && after != ' ') || (after == ',' && before != ' ');
                if (!betweenValues)
                    code.uncertainJoins.push_back({commas, before == ' ' || after == ' '});
            }
            code.valueLine += part;
            ++code.physicalLines;
            commas += static_cast<std::size_t>(std::count(part.begin(), part.end(), ','));
        };

        // A mail program that re-flows paragraphs may put the values right after the header.
        std::string_view rest = lines.line().substr(header + order::kHeader.size());
        while (rest.starts_with(' ') || rest.starts_with('\t'))
            rest.remove_prefix(1);
        lines.advance();
        if (!rest.empty()) {
            take(rest);
        } else {
            // Some mail programs put an empty (quoted) line between the header and the values.
            while (!lines.atEnd() && isBlank(lines.line()))
                lines.advance();
        }
        // The line may have been wrapped inside a value or at a comma: join without a separator.
        while (!lines.atEnd() && continuesCode(lines.line()) &&
               (!code.hasValueLine() || commas < kCommasInCode)) {
            take(lines.line());
            lines.advance();
        }
        if (code.hasValueLine() && !lines.atEnd() && continuesCode(lines.line()))
            code.followingText = lines.line();
        code.endsText =
            code.hasValueLine() && lines.atEnd() && !text.ends_with('\n') && !text.ends_with('\r');
        found(std::move(code));
    }
}

std::vector<std::string> splitValues(std::string_view valueLine)
{
    std::vector<std::string> values;
    for (;;) {
        const std::size_t comma = valueLine.find(order::kSeparator);
        values.emplace_back(valueLine.substr(0, comma));
        if (comma == std::string_view::npos)
            return values;
        valueLine.remove_prefix(comma + order::kSeparator.size());
    }
}

std::size_t countValues(std::string_view valueLine)
{
    std::size_t values = 1;
    for (std::size_t at = valueLine.find(order::kSeparator); at != std::string_view::npos;
         at = valueLine.find(order::kSeparator, at + order::kSeparator.size()))
        ++values;
    return values;
}

} // namespace reader
