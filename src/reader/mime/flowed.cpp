/*
 * Reads the format=flowed parameters and rejoins soft-broken lines one line at a time, tracking
 * each line's quote depth so a paragraph never flows across a change of depth.
 */
#include "reader/mime/flowed.h"

#include "reader/text/ascii.h"

namespace reader {

FlowedFormat flowedFormat(std::string_view format, std::string_view delSp)
{
    // DelSp counts only when the text is flowed at all.
    const bool flowed = lowered(trimmed(format)) == "flowed";
    return {flowed, flowed && lowered(trimmed(delSp)) == "yes"};
}

std::string unflowed(std::string_view text, bool delSp)
{
    std::string result;
    result.reserve(text.size());
    // The depth of the paragraph being joined, or none when the last line ended it.
    std::size_t openDepth = std::string_view::npos;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const bool lastLine = end == std::string_view::npos;
        std::string_view line = text.substr(0, lastLine ? text.size() : end);
        text.remove_prefix(lastLine ? text.size() : end + 1);
        // CRLF line ends are read like LF.
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        std::size_t depth = 0;
        while (depth < line.size() && line[depth] == '>')
            ++depth;
        line.remove_prefix(depth);
        if (line.starts_with(' '))
            line.remove_prefix(1); // space-stuffing
        // A depth change closes the open paragraph with its own line end.
        if (openDepth != std::string_view::npos && openDepth != depth)
            result += '\n'; // a flowed line followed by another quote depth ends its paragraph
        // Markers are written only at the start of a paragraph, not for each line joined into it.
        if (openDepth != depth) {
            result.append(depth, '>');
            if (depth > 0)
                result += ' ';
        }
        const bool signature = line == "-- ";
        // A line flows when it ends in a space, is not the signature separator and is not the
        // last. "Hallo " then "Welt" give "Hallo Welt" without DelSp and "HalloWelt" with it.
        const bool flows = !signature && line.ends_with(' ') && !lastLine;
        if (flows && delSp)
            line.remove_suffix(1);
        result += line;
        if (flows) {
            openDepth = depth;
        } else {
            openDepth = std::string_view::npos;
            // A final line without a line end gets none added.
            if (!lastLine)
                result += '\n';
        }
    }
    // Reached when the text ends in a line break after a flowed line: that line was not last, so
    // its paragraph is still open and needs its line end.
    if (openDepth != std::string_view::npos)
        result += '\n';
    return result;
}

} // namespace reader
