// bestellcode: reads order codes from e-mails and prints them checked and readable.

#include "commandline.h"
#include "tachoversion.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool readStandardInput(std::string& bytes)
{
#ifdef _WIN32
    // Text mode would swallow CR and stop at Ctrl+Z; the reader handles line ends itself.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, n);
    return !std::ferror(stdin);
}

bool readFile(const std::string& name, std::string& bytes)
{
    std::ifstream file(name, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    bytes = content.str();
    return !file.bad();
}

void write(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    reader::Arguments call = reader::parseArguments(arguments);
    if (!call.error.empty()) {
        write(stderr, call.error + "\n");
        return reader::kExitNoCode;
    }
    if (call.help) {
        write(stdout, reader::usage());
        return reader::kExitValid;
    }
    if (call.version) {
        write(stdout, tacho::versionText("bestellcode"));
        return reader::kExitValid;
    }
    if (call.files.empty())
        call.files.emplace_back("-");

    std::vector<reader::Input> inputs;
    for (const std::string& name : call.files) {
        reader::Input input{name, {}};
        const bool read = name == "-" ? readStandardInput(input.bytes) : readFile(name, input.bytes);
        if (!read) {
            write(stderr, "bestellcode: „" + name + "“ kann nicht gelesen werden.\n");
            return reader::kExitNoCode;
        }
        inputs.push_back(std::move(input));
    }

    const reader::Outcome outcome = reader::run(inputs, call.json);
    write(stdout, outcome.out);
    write(stderr, outcome.err);
    return outcome.status;
}
