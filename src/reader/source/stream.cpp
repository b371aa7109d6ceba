#include "reader/source/stream.h"

#include <algorithm>

namespace reader {

namespace {

constexpr std::size_t kChunk = std::size_t(1) << 20;
constexpr std::string_view kFrom = "From ";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isEscapedFromLine(std::string_view line)
{
    const std::size_t marks = line.find_first_not_of('>');
    return marks != 0 && marks != std::string_view::npos && line.substr(marks).starts_with(kFrom);
}

// The length of `line`'s end ("\n" or "\r\n") if the text before `at` ends with an empty line.
std::size_t emptyLineBefore(std::string_view text, std::size_t at)
{
    // text[at - 1] is the line end of the line before `at`.
    if (at >= 2 && text[at - 2] == '\n')
        return 1;
    if (at >= 3 && text[at - 2] == '\r' && text[at - 3] == '\n')
        return 2;
    return 0;
}

// An mbox writer puts ">" before every line of a message that starts with "From " and before
// every line that already starts with ">From " (and so on); this takes one ">" off such lines.
std::string unescapeFromLines(std::string_view message)
{
    if (message.find(">From ") == std::string_view::npos)
        return std::string(message);
    std::string result;
    result.reserve(message.size());
    while (!message.empty()) {
        const std::size_t end = std::min(message.find('\n'), message.size() - 1) + 1;
        const std::string_view line = message.substr(0, end);
        result.append(isEscapedFromLine(line) ? line.substr(1) : line);
        message.remove_prefix(end);
    }
    return result;
}

} // namespace

StreamSource::StreamSource(std::unique_ptr<ByteStream> stream, std::string input, std::size_t sizeHint)
    : m_stream(std::move(stream)), m_input(std::move(input)), m_sizeHint(sizeHint)
{
}

bool StreamSource::fill()
{
    if (m_atEnd)
        return false;
    if (m_start > 0) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    const std::size_t old = m_buffer.size();
    const std::size_t room = m_buffer.capacity() - old;
    const std::size_t chunk = room > 0 ? std::min(room, kChunk) : kChunk;
    m_buffer.resize(old + chunk);
    const std::size_t n = m_stream->read(m_buffer.data() + old, chunk);
    m_buffer.resize(old + n);
    if (n == 0)
        m_atEnd = true;
    return n > 0;
}

bool StreamSource::next(RawMessage& message)
{
    if (m_done)
        return false;
    if (m_kind == Kind::Unknown) {
        while (buffered().size() < kUtf8Mark.size() + kFrom.size() && fill()) {
        }
        if (buffered().starts_with(kUtf8Mark) && buffered().substr(kUtf8Mark.size()).starts_with(kFrom))
            m_start += kUtf8Mark.size();
        m_kind = buffered().starts_with(kFrom) ? Kind::Mbox : Kind::Single;
    }
    message = RawMessage();
    message.origin.input = m_input;
    if (m_kind == Kind::Mbox)
        return nextInMbox(message);

    // One message is held whole; knowing its size spares the copies of a growing buffer.
    if (m_sizeHint > m_buffer.size())
        m_buffer.reserve(m_sizeHint + 1);
    while (fill()) {
    }
    message.bytes = std::move(m_buffer);
    m_done = true;
    if (m_stream->failed())
        message.failure = unreadable(message.origin);
    return true;
}

bool StreamSource::nextInMbox(RawMessage& message)
{
    // The buffer starts with the "From " line of the next message.
    std::size_t lineEnd = 0;
    while ((lineEnd = buffered().find('\n')) == std::string_view::npos && fill()) {
    }
    if (lineEnd == std::string_view::npos) {
        m_done = true; // a last "From " line with nothing after it
        if (buffered().size() <= kFrom.size() ||
            buffered().find_first_not_of(" \t\r", kFrom.size()) == std::string_view::npos)
            return false;
        message.origin.number = ++m_number;
        message.cutOff = true;
        message.warnings.push_back(
            "Die Mbox-Datei endet in der Trennzeile dieser Nachricht; sie ist abgeschnitten.");
        return true;
    }
    const std::size_t body = lineEnd + 1;

    // A message ends where a "From " line follows an empty line. The search goes on where the
    // last one stopped, so a large message is not searched again for every piece read.
    std::size_t searchFrom = body;
    std::size_t separator = std::string_view::npos;
    std::size_t lineEndLength = 0;
    for (;;) {
        const std::string_view text = buffered();
        for (std::size_t at = text.find("\nFrom ", searchFrom > 0 ? searchFrom - 1 : 0);
             at != std::string_view::npos; at = text.find("\nFrom ", at + 1)) {
            if (at + 1 < body)
                continue;
            if ((lineEndLength = emptyLineBefore(text, at + 1)) > 0) {
                separator = at + 1;
                break;
            }
        }
        if (separator != std::string_view::npos)
            break;
        searchFrom = text.size() > kFrom.size() ? text.size() - kFrom.size() : 0;
        searchFrom = std::max(searchFrom, body);
        // Offsets into buffered() stay valid: fill() only drops what lies before it.
        if (!fill())
            break;
    }

    message.origin.number = ++m_number;
    std::string_view text = buffered();
    std::size_t next = text.size();
    std::string_view content;
    if (separator != std::string_view::npos) {
        content = text.substr(body, separator - lineEndLength - body);
        next = separator;
    } else {
        content = text.substr(body);
        if (content.ends_with("\n\n"))
            content.remove_suffix(1);
        else if (content.ends_with("\r\n\r\n"))
            content.remove_suffix(2);
        message.cutOff = !content.empty() && !content.ends_with('\n');
        if (message.cutOff)
            message.warnings.push_back("Die Mbox-Datei endet mitten in einer Zeile dieser Nachricht; die "
                                       "Nachricht ist wohl abgeschnitten.");
        m_done = true;
    }
    message.bytes = unescapeFromLines(content);
    m_start += next;
    if (m_done && m_stream->failed())
        message.failure = unreadable(message.origin);
    return true;
}

} // namespace reader
