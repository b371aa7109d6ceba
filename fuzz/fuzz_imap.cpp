// libFuzzer entry point of the reader's IMAP side: the input bytes are everything a server says
// on a connection once bestellcode is logged in (the answers to opening the folder, the search,
// the sizes, the fetches with their literals, the flags, the goodbye), handed over in pieces of
// varying size through the transport the reader reads any server through, and cut off where the
// input ends. Besides what the sanitizers catch (and libFuzzer's limits on time and on the size of
// one allocation), the reading must end with one of the three exit statuses, show no control
// character of what the server said on the terminal, never show the password, even when the server
// says it, and report no order out of a message the connection broke off in.

#include "reader/imap/address.h"
#include "reader/imap/credentials.h"
#include "reader/imap/read.h"
#include "reader/imap/transport.h"
#include "reader/run/readerrun.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kPassword = "Geheim-7x!Q";

[[noreturn]] void failed(const char* what, const std::string& output)
{
    std::fprintf(stderr, "fuzz_imap: %s\n%s\n", what, output.substr(0, 2000).c_str());
    std::abort();
}

// The server's side from the input, in pieces of 1 to 61 bytes so that every answer is also read
// across the ends of pieces.
class InputServer final : public reader::ImapTransport {
public:
    explicit InputServer(std::string_view bytes) : m_bytes(bytes) {}
    bool send(std::string_view /*bytes*/) override { return true; }
    std::size_t receive(char* buffer, std::size_t size) override
    {
        const std::size_t piece = 1 + (m_at * 7919 + m_calls++ * 31) % 61;
        const std::size_t n = std::min({size, piece, m_bytes.size() - m_at});
        std::copy_n(m_bytes.data() + m_at, n, buffer);
        m_at += n;
        return n;
    }
    std::string failure() const override { return "Der Server hat die Verbindung geschlossen."; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    std::size_t m_calls = 0;
};

// The UID of the message whose body literal the input cuts off, if the input ends inside one.
std::string cutMessage(std::string_view input)
{
    constexpr std::string_view kBody = " BODY[] {";
    const std::size_t at = input.rfind(kBody);
    if (at == std::string_view::npos)
        return {};
    std::size_t end = at + kBody.size();
    std::uint64_t size = 0;
    while (end < input.size() && input[end] >= '0' && input[end] <= '9' && size < (1ull << 40))
        size = size * 10 + static_cast<std::uint64_t>(input[end++] - '0');
    if (input.substr(end, 3) != "}\r\n" || end + 3 + size <= input.size())
        return {};
    const std::size_t lineStart = input.rfind('\n', at);
    const std::string_view line =
        input.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1,
                     at - (lineStart == std::string_view::npos ? 0 : lineStart + 1));
    const std::size_t uid = line.rfind("UID ");
    if (uid == std::string_view::npos)
        return {};
    std::string digits;
    for (std::size_t i = uid + 4; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        digits.push_back(line[i]);
    // A message fetched whole earlier in the conversation may stand in the output.
    if (digits.empty() || input.find("UID " + digits + " BODY[]") != at - line.size() + uid)
        return {};
    return digits;
}

// Whether `out` reports an order of the message with this UID: a record of the table, or a
// report of the terminal's text, that begins with the message's source and UID. What a message
// says inside a field or a warning does not count; a line of text that a message makes look like
// a report does, since the shop could not tell it from one.
bool reportsOrder(std::string_view out, reader::Format format, const std::string& uid)
{
    const bool csv = format == reader::Format::Csv;
    const std::string source = "imaps://laden@mail.example.de/Bestellungen";
    const std::string after =
        csv ? ";" + source + ";;" + uid + ";" : " aus „" + source + "“, UID " + uid + ", Zeile ";
    bool quoted = false;
    for (std::size_t at = 0; at < out.size(); ++at) {
        const bool recordStarts = at == 0 || (out[at - 1] == '\n' && !quoted);
        if (csv && out[at] == '"')
            quoted = !quoted;
        if (!recordStarts)
            continue;
        std::string_view number = out.substr(at);
        if (!csv) {
            if (!number.starts_with("Bestellcode "))
                continue;
            number.remove_prefix(std::string_view("Bestellcode ").size());
        }
        std::size_t digits = 0;
        while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9')
            ++digits;
        if (digits > 0 && number.substr(digits).starts_with(after))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The input's length picks the output (the shop's table or the terminal's text) and whether
    // messages are marked read, so that every byte is the server's.
    const reader::Format format = size % 2 == 0 ? reader::Format::Csv : reader::Format::Text;
    static const reader::ImapAddress address =
        *reader::parseImapAddress("imaps://laden@mail.example.de/Bestellungen").address;

    reader::ImapReadOptions options;
    options.markSeen = size % 4 >= 2;
    // Small bounds, so that the input can reach them.
    options.largest = 48 * 1024;
    options.batchBytes = 16 * 1024;
    options.limits.server = address.host;
    options.limits.unkeptBytes = 256 * 1024;
    // A clock that moves by the reader's own calls, so a run does not depend on the machine.
    auto ticks = std::make_shared<std::int64_t>(0);
    options.limits.clock = [ticks] {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(++*ticks * 10));
    };

    std::string out;
    std::string err;
    const std::string password(kPassword);
    InputServer server(input);
    const int status =
        reader::readImapFolder(server, address, options, format,
                               reader::hidingSecret([&out](std::string_view t) { out += t; }, password),
                               reader::hidingSecret([&err](std::string_view t) { err += t; }, password));

    if (status < reader::kExitValid || status > reader::kExitNoCode)
        failed("exit status out of range", err);
    if (out.find(kPassword) != std::string::npos || err.find(kPassword) != std::string::npos)
        failed("the password was shown", out + err);
    for (const std::string* text : {&err, format == reader::Format::Text ? &out : nullptr}) {
        if (!text)
            continue;
        for (char c : *text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\n') || byte == 0x7F)
                failed("a control character reached the terminal", *text);
        }
    }
    const std::string cut = cutMessage(input);
    if (!cut.empty() && reportsOrder(out, format, cut))
        failed("an order was read out of a message the connection broke off in", out);
    return 0;
}
