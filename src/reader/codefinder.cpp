#include "codefinder.h"

#include "ordercode.h"

#include <algorithm>

namespace reader {

namespace {

constexpr std::size_t kCommasInCode = order::kPositions.size() - 1;

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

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
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto it = std::search(line.begin(), line.end(), order::kHeader.begin(), order::kHeader.end(),
                                [&lower](char a, char b) { return lower(a) == lower(b); });
    return it == line.end() ? std::string_view::npos : static_cast<std::size_t>(it - line.begin());
}

bool hasHeader(std::string_view line)
{
    return findHeader(line) != std::string_view::npos;
}

// A line that can carry (part of) a value line.
bool continuesCode(std::string_view line)
{
    return !isBlank(line) && !hasHeader(line);
}

} // namespace

std::vector<FoundCode> findCodes(std::string_view text)
{
    std::vector<std::string_view> lines = splitLines(text);
    for (std::string_view& line : lines)
        line = withoutQuoteMarkers(line);

    std::vector<FoundCode> codes;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::size_t header = findHeader(lines[i]);
        if (header == std::string_view::npos) {
            ++i;
            continue;
        }
        FoundCode code;
        code.line = i + 1;
        std::size_t next = i + 1;

        // A mail program that re-flows paragraphs may put the values right after the header.
        std::string_view rest = lines[i].substr(header + order::kHeader.size());
        while (rest.starts_with(' ') || rest.starts_with('\t'))
            rest.remove_prefix(1);
        if (!rest.empty()) {
            code.valueLine = rest;
            code.hasValueLine = true;
            code.physicalLines = 1;
        } else {
            // Some mail programs put an empty (quoted) line between the header and the values.
            while (next < lines.size() && isBlank(lines[next]))
                ++next;
        }
        auto commas = [&code] { return std::count(code.valueLine.begin(), code.valueLine.end(), ','); };
        // The line may have been wrapped inside a value or at a comma: join without a separator.
        while (next < lines.size() && continuesCode(lines[next]) &&
               (!code.hasValueLine || static_cast<std::size_t>(commas()) < kCommasInCode)) {
            code.valueLine += lines[next];
            code.hasValueLine = true;
            ++code.physicalLines;
            ++next;
        }
        if (code.hasValueLine && next < lines.size() && continuesCode(lines[next]))
            code.followingText = lines[next];
        codes.push_back(std::move(code));
        i = next;
    }
    return codes;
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

} // namespace reader
