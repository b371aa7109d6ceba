// bestellcode: reads order codes from e-mails and mailboxes and prints them checked and readable.

#include "reader/cli/commandline.h"
#include "reader/imap/session.h"
#include "tachoversion.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

void write(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Every message of a mailbox takes and frees much the same memory again; keeping it rather
    // than handing it back to the system after each message spares as many page faults.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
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
    if (call.files.empty() && call.imap.empty())
        call.files.emplace_back("-");
#ifdef _WIN32
    // The list's rows end in CR LF already; text mode would make that CR CR LF.
    if (call.format == reader::Format::Csv)
        _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Every order is written when it is read, so a long mailbox shows its first orders at once.
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    const reader::Write out = [](std::string_view text) { write(stdout, text); };
    const reader::Write err = [](std::string_view text) {
        std::fflush(stdout);
        write(stderr, text);
    };
    const int status =
        call.imap.empty()
            ? reader::runInputs(call.files, call.format, out, err)
            : reader::runImap({call.imap, call.search, call.markSeen, call.caFile}, call.format, out, err);
    std::fflush(stdout);
    return status;
}
