#include "reader/imap/credentials.h"

#include "reader/text/ascii.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <termios.h>
#include <unistd.h>

namespace reader {

namespace {

std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

bool hasControlCharacter(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

termios g_typing;

// A Ctrl+C at the question must not leave the terminal without echo.
extern "C" void restoreTerminal(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &g_typing);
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
        if (n <= 0 || c == '\n' || c == '\r') {
            ended = n > 0;
            break;
        }
        typed += c;
    }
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

} // namespace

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

void wipe(std::string& secret)
{
    explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

std::string withoutSecret(std::string_view text, std::string_view secret)
{
    std::string shown(text);
    if (secret.empty())
        return shown;
    for (std::size_t at; (at = shown.find(secret)) != std::string::npos;)
        shown.replace(at, secret.size(), "…");
    return shown;
}

Write hidingSecret(Write write, const std::string& secret)
{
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
    secret.netrcFile = homeDirectory() + "/.netrc";
    std::string host = address.host;
    if (host.starts_with('['))
        host = host.substr(1, host.size() - 2);
    const std::string who = (address.user.empty() ? std::string() : address.user + "@") + host;

    const char* variable = std::getenv("TACHO_IMAP_PASSWORD");
    const bool fromVariable = variable && *variable;
    if (!fromVariable) {
        std::ifstream file(secret.netrcFile, std::ios::binary);
        std::string netrc((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const bool named = netrcNamesHost(netrc, host);
        wipe(netrc);
        if (named)
            return secret;
    }
    if (address.user.empty()) {
        secret.error = "In der IMAP-Adresse fehlt der Benutzername, etwa imaps://bestellung@" + address.host +
                       "/" + address.folder + " (oder ein Eintrag für " + host + " in ~/.netrc).";
        return secret;
    }
    secret.password = fromVariable ? std::optional<std::string>(variable) : ask("Passwort für " + who + ": ");
    if (!secret.password) {
        secret.error =
            "Für „" + who +
            "“ ist kein Passwort zu finden. Es kommt aus der Umgebungsvariablen TACHO_IMAP_PASSWORD, "
            "aus ~/.netrc (eine Zeile „machine " +
            host +
            " login BENUTZER password PASSWORT“, die Datei nur für ihren Besitzer lesbar) oder wird am "
            "Terminal abgefragt, wenn die Standardeingabe eines ist.";
    } else if (secret.password->empty()) {
        secret.error = "Kein Passwort eingegeben.";
    } else if (hasControlCharacter(*secret.password)) {
        secret.error =
            "Das Passwort enthält ein Steuerzeichen (etwa einen Zeilenumbruch) und wird so nicht gesendet.";
    }
    if (!secret.error.empty() && secret.password) {
        wipe(*secret.password);
        secret.password.reset();
    }
    return secret;
}

} // namespace reader
