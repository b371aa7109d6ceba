/*
 * Collects a Maildir folder's message files once, sorted by delivery time, then reads one whole
 * file per call to next, so only the current message is held. A file that cannot be opened or read
 * still yields a message with its failure set, so the numbering keeps its place.
 */
#include "reader/source/maildir.h"

#include "reader/source/bytestream.h"

#include "reader/source/utf8path.h"

#include <algorithm>
#include <system_error>

namespace reader {

namespace {

// Reads the digits at the start of a name; the value stops growing once above 10^18, so a long run
// of digits cannot overflow, since 10^18 times 10 plus 9 still fits in 64 bits.
unsigned long long leadingNumber(const std::string& name)
{
    unsigned long long number = 0;
    for (char c : name) {
        if (c < '0' || c > '9')
            break;
        number = number > 1'000'000'000'000'000ULL ? number : number * 10 + static_cast<unsigned>(c - '0');
    }
    return number;
}

} // namespace

bool deliveredBefore(const std::string& a, const std::string& b)
{
    const unsigned long long x = leadingNumber(a);
    const unsigned long long y = leadingNumber(b);
    // "1700000000.M1" and "1700000000.M2" share the number 1700000000 and fall back to text order,
    // while "999.x" comes before "1000.x" though it follows it as text.
    return x != y ? x < y : a < b;
}

bool MaildirSource::isMaildir(const std::filesystem::path& folder)
{
    std::error_code error;
    // Either subfolder is enough, and an error while checking one counts as its absence.
    return std::filesystem::is_directory(folder / "cur", error) ||
           std::filesystem::is_directory(folder / "new", error);
}

MaildirSource::MaildirSource(const std::filesystem::path& folder, std::string input)
    : m_input(std::move(input))
{
    for (const char* sub : {"cur", "new"}) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder / sub, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = utf8FromPath(it->path().filename());
            // Dot files are no messages; tmp/ holds those still being delivered.
            if (!name.starts_with('.') && it->is_regular_file(error))
                m_files.push_back(it->path());
        }
    }
    std::sort(m_files.begin(), m_files.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  return deliveredBefore(utf8FromPath(a.filename()), utf8FromPath(b.filename()));
              });
}

bool MaildirSource::next(RawMessage& message)
{
    if (m_next >= m_files.size())
        return false;
    const std::filesystem::path& path = m_files[m_next++];
    message = RawMessage();
    message.origin.input = m_input;
    // m_next has already been advanced, so the first file is message 1.
    message.origin.number = m_next;
    message.origin.file = utf8FromPath(path);
#ifdef _WIN32
    // A folder named with "/" (as Windows also takes it) names its messages so too, not "\".
    if (m_input.find('\\') == std::string::npos) {
        const std::u8string generic = path.generic_u8string();
        message.origin.file.assign(generic.begin(), generic.end());
    }
#endif

    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::FILE* file = openForReading(path);
    if (!file) {
        message.failure = describe(message.origin) + " kann nicht gelesen werden.";
        return true;
    }
    // A message file is one message, even if it starts with "From ".
    FileStream stream(file, true);
    // With a known size the string is allocated once; without one it grows as it reads.
    if (!error)
        message.bytes.reserve(static_cast<std::size_t>(size) + 1);
    char buffer[65536];
    while (const std::size_t n = stream.read(buffer, sizeof buffer))
        message.bytes.append(buffer, n);
    if (stream.failed())
        message.failure = unreadable(message.origin);
    // Some delivery agents keep the mbox separator line in front of the mail.
    if (message.bytes.starts_with("From "))
        message.bytes.erase(0, std::min(message.bytes.find('\n'), message.bytes.size() - 1) + 1);
    return true;
}

} // namespace reader
