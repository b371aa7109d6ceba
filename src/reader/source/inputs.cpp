/*
 * Turns a name from the command line into a message source, checked in this order: "-" becomes
 * standard input, a folder must be a Maildir, a file whose first bytes mark an image or PDF goes
 * through the scanner, and any other file that opens becomes a stream. Each failure gives a German
 * error and no source.
 */
#include "reader/source/inputs.h"

#include "reader/source/bytestream.h"
#include "reader/source/maildir.h"
#include "reader/source/scan.h"
#include "reader/source/stream.h"
#include "reader/source/utf8path.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace reader {

namespace {

// The codes of a scanned sheet as one text, as if pasted: the finder reads each as from a mail.
class ScannedSource : public MessageSource {
public:
    // Each code's text is followed by an empty line, so the codes "A" and "B" become "A\n\nB\n\n".
    ScannedSource(std::vector<std::string> texts, std::string name) : m_name(std::move(name))
    {
        for (std::string& text : texts)
            m_text += std::move(text) + "\n\n";
    }

    bool next(RawMessage& message) override
    {
        // The whole sheet is one message, handed on once; every later call finds none.
        if (m_done)
            return false;
        m_done = true;
        message = RawMessage{};
        message.origin.input = m_name;
        message.bytes = std::move(m_text);
        return true;
    }

private:
    std::string m_text;
    std::string m_name;
    bool m_done = false;
};

ImageKind imageKindOfFile(const std::filesystem::path& path)
{
    std::FILE* file = openForReading(path);
    if (!file)
        return ImageKind::None;
    // A file shorter than eight bytes is judged by the bytes it has, not treated as an error.
    char head[8] = {};
    const std::size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return imageKindOf(std::string_view(head, read));
}

} // namespace

OpenedInput openInput(const std::string& name, const CodeScanner& scanner)
{
    OpenedInput opened;
    if (name == "-") {
#ifdef _WIN32
        // Text mode would swallow CR and stop at Ctrl+Z; the reader handles line ends itself.
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        opened.source =
            std::make_unique<StreamSource>(std::make_unique<FileStream>(stdin, false), std::string());
        return opened;
    }
    const std::filesystem::path path = pathFromUtf8(name);
    std::error_code error;
    // An error from is_directory counts as not a folder, so the name falls through to being opened
    // as a file.
    if (std::filesystem::is_directory(path, error)) {
        if (MaildirSource::isMaildir(path))
            opened.source = std::make_unique<MaildirSource>(path, name);
        else
            opened.error =
                "„" + name + "“ ist ein Ordner, aber kein Maildir-Ordner (darin fehlen cur/ und new/).";
        return opened;
    }
    if (const ImageKind kind = imageKindOfFile(path); kind != ImageKind::None) {
        // An empty scanner gives unscanned's German explanation instead of an empty list of codes.
        ScannedCodes scanned = scanner ? scanner(path, kind, name) : unscanned(name);
        if (!scanned.error.empty())
            opened.error = std::move(scanned.error);
        else
            opened.source = std::make_unique<ScannedSource>(std::move(scanned.texts), name);
        return opened;
    }
    std::FILE* file = openForReading(path);
    if (!file) {
        opened.error = "„" + name + "“ kann nicht gelesen werden.";
        return opened;
    }
    // When the size cannot be learnt the hint is 0, and the stream grows its buffer as it reads.
    const auto size = std::filesystem::file_size(path, error);
    opened.source = std::make_unique<StreamSource>(std::make_unique<FileStream>(file, true), name,
                                                   error ? 0 : static_cast<std::size_t>(size));
    return opened;
}

} // namespace reader
