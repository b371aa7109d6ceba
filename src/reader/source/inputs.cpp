#include "reader/source/inputs.h"

#include "reader/source/bytestream.h"
#include "reader/source/maildir.h"
#include "reader/source/stream.h"
#include "reader/source/utf8path.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace reader {

OpenedInput openInput(const std::string& name)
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
    if (std::filesystem::is_directory(path, error)) {
        if (MaildirSource::isMaildir(path))
            opened.source = std::make_unique<MaildirSource>(path, name);
        else
            opened.error =
                "„" + name + "“ ist ein Ordner, aber kein Maildir-Ordner (darin fehlen cur/ und new/).";
        return opened;
    }
    std::FILE* file = openForReading(path);
    if (!file) {
        opened.error = "„" + name + "“ kann nicht gelesen werden.";
        return opened;
    }
    const auto size = std::filesystem::file_size(path, error);
    opened.source = std::make_unique<StreamSource>(std::make_unique<FileStream>(file, true), name,
                                                   error ? 0 : static_cast<std::size_t>(size));
    return opened;
}

} // namespace reader
