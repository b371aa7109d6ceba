// bestellcode: reads order codes from e-mails and mailboxes and prints them checked and readable.

#include "reader/cli/commandline.h"
#include "reader/imap/session.h"
#include "reader/text/wide.h"
#include "tachoversion.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
// windows.h first: shellapi.h builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef _WIN32
using reader::fromWide;
using reader::toWide;

// The console of cmd.exe and PowerShell shows its own code page, not UTF-8: text for it goes in
// as UTF-16. Files and pipes get the UTF-8 bytes.
HANDLE consoleOf(std::FILE* stream)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

void write(std::FILE* stream, std::string_view text)
{
    static const HANDLE out = consoleOf(stdout);
    static const HANDLE err = consoleOf(stderr);
    if (const HANDLE console = stream == stdout ? out : stream == stderr ? err : nullptr) {
        std::fflush(stream);
        const std::wstring wide = toWide(text);
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The arguments as typed, in UTF-8, whatever the code page of narrow strings.
std::vector<std::string> utf8Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(fromWide(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}
#else
void write(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}
#endif

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Every message of a mailbox takes and frees much the same memory again; keeping it rather
    // than handing it back to the system after each message spares as many page faults.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
#ifdef _WIN32
    (void)argc;
    (void)argv;
    const std::vector<std::string> typed = utf8Arguments();
    std::vector<std::string_view> arguments(typed.begin(), typed.end());
#else
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
#endif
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
    // Each message where it belongs among the orders, also where the C library buffers the error
    // output (Windows', when it is no console).
    const reader::Write err = [](std::string_view text) {
        std::fflush(stdout);
        write(stderr, text);
        std::fflush(stderr);
    };
    const int status =
        call.imap.empty()
            ? reader::runInputs(call.files, call.format, out, err)
            : reader::runImap({call.imap, call.search, call.markSeen, call.caFile}, call.format, out, err);
    std::fflush(stdout);
    return status;
}
