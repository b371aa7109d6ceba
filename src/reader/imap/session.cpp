/*
 * Runs one --imap call: parses the address, finds the password, opens the curl connection and
 * reads the folder, returning the exit status. Once the password is in hand, everything written to
 * out or err passes through hidingSecret filters built on a copy of it, and that copy is wiped
 * only after the last writer has run. A progress line is drawn on the error output only when that
 * is a terminal, and each write clears it first so text does not land inside the line.
 */
#include "reader/imap/session.h"

#include "reader/run/readerrun.h"

#include "reader/imap/credentials.h"
#include "reader/imap/curlconnection.h"
#include "reader/imap/progressline.h"
#include "reader/imap/read.h"

#include <unistd.h>

namespace reader {

int runImap(const ImapCall& call, Format format, Write out, Write err)
{
    // Every early failure is written with the program's prefix and ends in kExitNoCode.
    const auto fail = [&err](const std::string& text) {
        err("bestellcode: " + text + "\n");
        return kExitNoCode;
    };
    const ParsedImapAddress parsed = parseImapAddress(call.address);
    if (!parsed.address)
        return fail(parsed.error);
    const ImapAddress& address = *parsed.address;
    ImapSecret secret = findPassword(address);
    if (!secret.error.empty())
        return fail(secret.error);
    ImapLogin login{address.user, std::move(secret.password), secret.netrcFile, call.caFile};

    // Nothing the server or curl says reaches the shop with the password in it, not even inside
    // a message that a hostile server made up.
    std::string password = login.password.value_or(std::string());
    const Write quiet = hidingSecret(err, password);
    const Write hiddenOut = hidingSecret(out, password);
    std::string error;
    std::unique_ptr<CurlImapConnection> connection = CurlImapConnection::open(address, login, error);
    // The login copy is no longer needed once the connection exists or has failed.
    if (login.password)
        wipe(*login.password);
    int status = kExitNoCode;
    if (!connection) {
        quiet("bestellcode: " + error + "\n");
    } else {
        const bool terminal = isatty(STDERR_FILENO) == 1;
        // Output clears the progress line only when it shares the terminal with the error output;
        // when stdout is redirected, the line stays where it is.
        const bool outToTerminal = terminal && isatty(STDOUT_FILENO) == 1;
        ProgressLine progress(quiet);
        const Write shownOut = [&](std::string_view text) {
            if (outToTerminal)
                progress.clear();
            hiddenOut(text);
        };
        // Error text always clears the line first, since it goes to the same terminal as the
        // progress.
        const Write shownErr = [&](std::string_view text) {
            progress.clear();
            quiet(text);
        };
        ImapReadOptions options;
        options.search = call.search;
        options.markSeen = call.markSeen;
        status = readImapFolder(*connection, address, options, format, shownOut, shownErr,
                                terminal ? ImapProgress([&progress](std::size_t done, std::size_t total) {
                                    progress.update(done, total);
                                })
                                         : ImapProgress());
        if (terminal)
            progress.finish();
    }
    // Wiped last, after readImapFolder and progress.finish have done all their writing through the
    // filters.
    wipe(password);
    return status;
}

} // namespace reader
