/*
 * Finds the password for an IMAP address and keeps it out of view. The variable
 * TACHO_IMAP_PASSWORD wins; a .netrc entry for the host makes it return no password, so that
 * libcurl reads the file; otherwise the user is asked at the terminal or console with echo off.
 * netrcFile picks the file, netrcNamesHost scans it, ask does the prompting, and findPassword ties
 * them together and turns each failure into a German message. wipe, withoutSecret and hidingSecret
 * overwrite the secret once it is used and mask it in text that is shown.
 */
#include "reader/imap/credentials.h"

#include "reader/imap/passwordsources.h"
#include "reader/text/ascii.h"
#include "reader/text/wide.h"

#include "reader/source/utf8path.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace reader {

namespace {

#ifdef _WIN32
// As curl looks for it: in %HOME%, else %USERPROFILE%; .netrc, else Windows' _netrc.
std::string netrcFile()
{
    // The variables are read as wide strings so that a home folder with non-ASCII characters comes
    // out as UTF-8 through fromWide. An empty HOME counts as unset, and with neither variable set
    // the current folder "." is used.
    const wchar_t* home = _wgetenv(L"HOME");
    if (!home || !*home)
        home = _wgetenv(L"USERPROFILE");
    const std::string folder = home && *home ? fromWide(home) : std::string(".");
    std::error_code error;
    // The error_code overload keeps an unreadable folder from throwing; such a folder counts as
    // having no .netrc, so _netrc is named.
    if (std::filesystem::exists(pathFromUtf8(folder + "\\.netrc"), error))
        return folder + "\\.netrc";
    return folder + "\\_netrc";
}
#else
std::string netrcFile()
{
    std::string home;
    // An empty HOME counts as unset; the password database's home folder comes next, and "." when
    // that has none.
    if (const char* variable = std::getenv("HOME"); variable && *variable)
        home = variable;
    else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    else
        home = ".";
    return home + "/.netrc";
}
#endif

// Bytes 0x00 to 0x1F and DEL count. The cast keeps UTF-8 bytes of 0x80 and above, which are
// negative where char is signed, from counting, so "pa\tss" is refused but "päss" is not.
bool hasControlCharacter(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

#ifdef _WIN32
// Asks on the console, the typed characters not shown. Nullopt when standard input is no console.
std::optional<std::string> ask(const std::string& question)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD typing = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &typing))
        return std::nullopt;
    // The question goes to the console itself, even when the error output is a file.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    const auto say = [console](std::string_view text) {
        if (console == INVALID_HANDLE_VALUE)
            return;
        const std::wstring wide = toWide(text);
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    };
    // Echo off before the question; the console still ends the line at Enter.
    SetConsoleMode(input, (typing | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~DWORD(ENABLE_ECHO_INPUT));
    say(question);
    std::wstring typed;
    bool ended = false;
    // At most 4096 characters are taken; a line that long is returned without waiting for Enter.
    for (wchar_t c; typed.size() < 4096;) {
        DWORD n = 0;
        if (!ReadConsoleW(input, &c, 1, &n, nullptr) || n == 0)
            break;
        if (c == L'\r' || c == L'\n') {
            ended = true;
            break;
        }
        typed += c;
    }
    // What is left of the line (the LF after CR) is not read as the next answer.
    FlushConsoleInputBuffer(input);
    SetConsoleMode(input, typing);
    say("\n");
    if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    std::string answer = fromWide(typed);
    // The wide copy is overwritten before its memory is freed; wiping the UTF-8 answer is left to
    // the caller.
    SecureZeroMemory(typed.data(), typed.size() * sizeof(wchar_t));
    // Input that ends before Enter with nothing typed means no answer. Enter on an empty line
    // gives an empty string, which findPassword reports as no password typed.
    if (!ended && answer.empty())
        return std::nullopt;
    return answer;
}
#else
// The terminal settings from before the question. They are global because the signal handler takes
// no arguments and must still put them back.
termios g_typing;

// A Ctrl+C at the question must not leave the terminal without echo.
extern "C" void restoreTerminal(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &g_typing);
    // Resetting to the default action and raising the signal again ends the process as the signal
    // would have, but only after echo is back on.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Asks on the terminal, the typed characters not shown. Nullopt when standard input is no terminal.
std::optional<std::string> ask(const std::string& question)
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &g_typing) != 0)
        return std::nullopt;
    // The question goes to the terminal itself, even when the error output is a file.
    int terminal = open("/dev/tty", O_WRONLY | O_CLOEXEC);
    const int out = terminal >= 0 ? terminal : STDERR_FILENO;
    const auto say = [out](std::string_view text) {
        while (!text.empty()) {
            const ssize_t n = write(out, text.data(), text.size());
            if (n <= 0)
                return;
            text.remove_prefix(static_cast<std::size_t>(n));
        }
    };
    termios quiet = g_typing;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The previous handlers are kept and put back after the answer, so these handlers only cover
    // the time of the question.
    const auto interrupt = std::signal(SIGINT, restoreTerminal);
    const auto terminate = std::signal(SIGTERM, restoreTerminal);
    const auto hangup = std::signal(SIGHUP, restoreTerminal);
    // Echo off before the question: what is typed after it is neither shown nor flushed away.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    say(question);
    std::string typed;
    bool ended = false;
    for (char c; typed.size() < 4096;) {
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        // ended is true only when a line end was actually read. End of input or a read error with
        // nothing typed yields nullopt.
        if (n <= 0 || c == '\n' || c == '\r') {
            ended = n > 0;
            break;
        }
        typed += c;
    }
    // TCSAFLUSH also drops whatever was typed after the line end, so it is not read as the next
    // input.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_typing);
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, terminate);
    std::signal(SIGHUP, hangup);
    say("\n");
    if (terminal >= 0)
        close(terminal);
    if (!ended && typed.empty())
        return std::nullopt;
    return typed;
}

#endif

} // namespace

// Splits the text into tokens at spaces, tabs and line ends. A quoted token keeps its spaces and
// takes the character after a backslash as it is. The token right after "machine" is compared to
// the host without regard to case, so "machine MAIL.example.org login a" names mail.example.org. A
// "default" token anywhere also counts as an entry.
bool netrcNamesHost(std::string_view netrc, std::string_view host)
{
    bool machine = false;
    std::size_t at = 0;
    while (at < netrc.size()) {
        while (at < netrc.size() && std::string_view(" \t\r\n").find(netrc[at]) != std::string_view::npos)
            ++at;
        if (at >= netrc.size())
            break;
        std::string token;
        if (netrc[at] == '"') {
            for (++at; at < netrc.size() && netrc[at] != '"'; ++at) {
                if (netrc[at] == '\\' && at + 1 < netrc.size())
                    ++at;
                token += netrc[at];
            }
            // Steps past the closing quote, or past the end when the quote is missing, which ends
            // the outer loop.
            ++at;
        } else {
            while (at < netrc.size() && std::string_view(" \t\r\n").find(netrc[at]) == std::string_view::npos)
                token += netrc[at++];
        }
        if (machine && equalsIgnoringCase(token, host))
            return true;
        if (token == "default")
            return true;
        machine = token == "machine";
    }
    return false;
}

// Unlike a plain memset, these writes are not removed by optimisation even though the memory is
// freed soon after.
void wipe(std::string& secret)
{
#ifdef _WIN32
    SecureZeroMemory(secret.data(), secret.size());
#else
    explicit_bzero(secret.data(), secret.size());
#endif
    secret.clear();
}

std::string withoutSecret(std::string_view text, std::string_view secret)
{
    std::string shown(text);
    // An empty secret returns the text unchanged; find would match it at every position. For the
    // text "user:geheim@x" and the secret "geheim", the result is "user:…@x".
    if (secret.empty())
        return shown;
    for (std::size_t at; (at = shown.find(secret)) != std::string::npos;)
        shown.replace(at, secret.size(), "…");
    return shown;
}

Write hidingSecret(Write write, const std::string& secret)
{
    // The secret is held by reference, so the string passed in must outlive the returned writer.
    // Text without the secret is passed on as it is, with no copy.
    return [write = std::move(write), &secret](std::string_view text) {
        if (secret.empty() || text.find(secret) == std::string_view::npos)
            write(text);
        else
            write(withoutSecret(text, secret));
    };
}

ImapSecret findPassword(const ImapAddress& address)
{
    ImapSecret secret;
    secret.netrcFile = netrcFile();
    // An IPv6 address loses its brackets, so the .netrc lookup, the prompt and the messages use
    // the bare address.
    std::string host = address.host;
    if (host.starts_with('['))
        host = host.substr(1, host.size() - 2);
    const std::string who = (address.user.empty() ? std::string() : address.user + "@") + host;

    const char* variable = std::getenv("TACHO_IMAP_PASSWORD");
    const bool fromVariable = variable && *variable;
    // With the variable set, .netrc is not read at all.
    if (!fromVariable) {
        std::ifstream file(pathFromUtf8(secret.netrcFile), std::ios::binary);
        std::string netrc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const bool named = netrcNamesHost(netrc, host);
        // The file's text may hold passwords, so it is overwritten right after the scan. A missing
        // file reads as empty and names no host.
        wipe(netrc);
        // Returning with no password and no error leaves the log-in to libcurl, which reads
        // netrcFile.
        if (named)
            return secret;
    }
    if (address.user.empty()) {
        secret.error = "In der IMAP-Adresse fehlt der Benutzername, etwa imaps://bestellung@" + address.host +
                       "/" + address.folder + " (oder ein Eintrag für " + host + " in " +
                       std::string(kNetrcFileName) + ").";
        return secret;
    }
    secret.password = fromVariable ? std::optional<std::string>(variable) : ask("Passwort für " + who + ": ");
    if (!secret.password) {
        secret.error =
            "Für „" + who +
            "“ ist kein Passwort zu finden. Es kommt aus der Umgebungsvariablen TACHO_IMAP_PASSWORD, "
            "aus " +
            std::string(kNetrcFileName) + " (eine Zeile „machine " + host +
            " login BENUTZER password PASSWORT“, die Datei nur für ihren Besitzer lesbar) oder wird " +
            std::string(kAtTheConsole) + " abgefragt, " + std::string(kWhenInputIsConsole) + ".";
    } else if (secret.password->empty()) {
        secret.error = "Kein Passwort eingegeben.";
    } else if (hasControlCharacter(*secret.password)) {
        secret.error =
            "Das Passwort enthält ein Steuerzeichen (etwa einen Zeilenumbruch) und wird so nicht gesendet.";
    }
    // On any error the password is wiped and dropped, so a refused password goes no further than
    // this function.
    if (!secret.error.empty() && secret.password) {
        wipe(*secret.password);
        secret.password.reset();
    }
    return secret;
}

} // namespace reader
