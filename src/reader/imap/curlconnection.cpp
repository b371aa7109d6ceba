/*
 * Opens an IMAP session with libcurl in connect-only mode. libcurl makes the connection, sets up
 * TLS and logs in, then hands over the socket; after that this code moves raw bytes for the
 * conversation layer. open sets the options and turns a failed perform into a German message
 * through connectError and detail. send and receive loop over curl_easy_send and curl_easy_recv,
 * and on CURLE_AGAIN wait polls the socket for up to kSilenceSeconds. Each failure leaves its text
 * in m_failure. m_errors is libcurl's error buffer and is cleared before each call, so a stale
 * message is not reported.
 */
#include "reader/imap/curlconnection.h"

#include "reader/imap/credentials.h"
#include "reader/text/printable.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace reader {

namespace {

// curl's own words about a failure, without the password, should it ever be among them.
std::string detail(const char* errors, CURLcode code, const std::optional<std::string>& password)
{
    // libcurl's buffer holds the specific message when there is one; otherwise the generic text
    // for the code is used. Trailing line ends and full stops are cut because the text goes inside
    // parentheses in a sentence, so "timed out.\n" becomes "timed out".
    std::string text = errors[0] ? errors : curl_easy_strerror(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '.'))
        text.pop_back();
    return printable(password ? withoutSecret(text, *password) : text);
}

std::string connectError(CURLcode code, const ImapAddress& address, const ImapLogin& login,
                         const char* errors)
{
    const std::string server = "„" + address.host + "“";
    const std::string why = detail(errors, code, login.password);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Den Server " + server + " gibt es nicht: sein Name lässt sich nicht auflösen (" + why + ").";
    case CURLE_COULDNT_CONNECT:
        return "Keine Verbindung zu " + server + ", Port " + std::to_string(address.port) +
               ": der Server nimmt keine an (" + why + ").";
    case CURLE_OPERATION_TIMEDOUT:
        return "Der Server " + server + " antwortet nicht (" + why + ").";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "Das Zertifikat des Servers " + server +
               " lässt sich nicht prüfen, deshalb wird kein Passwort gesendet (" + why +
               "). Hat der Server ein Zertifikat einer eigenen Zertifizierungsstelle, nennt --cacert DATEI "
               "deren Zertifikat.";
    case CURLE_SSL_CACERT_BADFILE:
        return "Die Zertifikatsdatei „" + login.caFile + "“ (--cacert) lässt sich nicht lesen (" + why + ").";
    case CURLE_SSL_CONNECT_ERROR:
        return "Die verschlüsselte Verbindung zu " + server + " kommt nicht zustande (" + why + ").";
    case CURLE_USE_SSL_FAILED:
        return "Der Server " + server +
               " bietet kein STARTTLS an; unverschlüsselt meldet bestellcode sich nicht an. Kann der Server "
               "TLS von Anfang an, ist die Adresse imaps://….";
    case CURLE_LOGIN_DENIED:
        return "Der Server " + server + " hat die Anmeldung" +
               (login.user.empty() ? std::string() : " als „" + login.user + "“") +
               " abgelehnt: Benutzername oder Passwort stimmt nicht.";
    default:
        return "Die Verbindung zu " + server + " scheitert (" + why + ").";
    }
}

} // namespace

CurlImapConnection::CurlImapConnection() : m_curl(curl_easy_init()) {}

CurlImapConnection::~CurlImapConnection()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

std::unique_ptr<CurlImapConnection> CurlImapConnection::open(const ImapAddress& address,
                                                             const ImapLogin& login, std::string& error)
{
    // As a function-local static, curl_global_init runs once for the process. Its result is kept,
    // so a failed start is reported on every later call too.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // The connection is made before the check so that an early return still frees the easy handle
    // through the destructor.
    std::unique_ptr<CurlImapConnection> connection(new CurlImapConnection());
    CURL* curl = connection->m_curl;
    if (!initialised || !curl) {
        error = "libcurl lässt sich nicht starten.";
        return nullptr;
    }
    // libcurl reads ~/.netrc only for a user named in the URL, not for one set apart from it.
    const std::string url = address.connectUrl(!login.password);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, connection->m_errors);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "imap,imaps");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_IMAP | CURLPROTO_IMAPS));
#endif
    // imap:// must upgrade with STARTTLS or fail; there is no way back to plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // TLS 1.2 is the lowest version accepted.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl check that the certificate names the host, on top of the chain
    // check that VERIFYPEER turns on.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!login.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, login.caFile.c_str());
    if (login.password) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, login.password->c_str());
        // With a password at hand, a .netrc entry cannot replace it.
        curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    } else {
        curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
        curl_easy_setopt(curl, CURLOPT_NETRC_FILE, login.netrcFile.c_str());
    }
    // Connect and log in, then hand the connection over.
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // The whole connect and log-in may take at most kSilenceSeconds, and the connect step alone at
    // most 30 s.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(kSilenceSeconds));
    // libcurl then uses no signals for its timeouts, which leaves the process's signal handlers
    // alone.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        error = connectError(code, address, login, connection->m_errors);
        return nullptr;
    }
    // wait polls this socket; without it the connection cannot be used after the log-in.
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &connection->m_socket) != CURLE_OK ||
        connection->m_socket == CURL_SOCKET_BAD) {
        error = "Die Verbindung zu „" + address.host + "“ ist nach der Anmeldung nicht mehr da.";
        return nullptr;
    }
    return connection;
}

bool CurlImapConnection::wait(bool writing)
{
#ifdef _WIN32
    WSAPOLLFD descriptor{};
    descriptor.fd = m_socket;
    descriptor.events = writing ? POLLOUT : POLLIN;
    // Both branches wait kSilenceSeconds * 1000 ms, that is 120000 ms, for the socket to become
    // writable or readable.
    const int ready = WSAPoll(&descriptor, 1, kSilenceSeconds * 1000);
#else
    pollfd descriptor{};
    descriptor.fd = m_socket;
    descriptor.events = writing ? POLLOUT : POLLIN;
    const int ready = poll(&descriptor, 1, kSilenceSeconds * 1000);
#endif
    // poll returns the number of ready descriptors: 0 means the time ran out, and a negative value
    // means an error.
    if (ready > 0)
        return true;
    m_failure = ready == 0 ? "Der Server antwortet seit " + std::to_string(kSilenceSeconds) + " s nicht mehr."
                           : std::string("Die Verbindung lässt sich nicht mehr abfragen.");
    return false;
}

bool CurlImapConnection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        std::size_t sent = 0;
        m_errors[0] = '\0';
        const CURLcode code = curl_easy_send(m_curl, bytes.data(), bytes.size(), &sent);
        // CURLE_AGAIN means the socket takes nothing right now; once wait reports it ready, the
        // rest is sent again.
        if (code == CURLE_AGAIN) {
            if (!wait(true))
                return false;
            continue;
        }
        if (code != CURLE_OK) {
            m_failure = "Senden an den Server scheitert (" + detail(m_errors, code, std::nullopt) + ").";
            return false;
        }
        // curl_easy_send may take only part of the bytes, so the loop goes on with the rest until
        // all of them are out.
        bytes.remove_prefix(sent);
    }
    return true;
}

std::size_t CurlImapConnection::receive(char* buffer, std::size_t size)
{
    for (;;) {
        std::size_t got = 0;
        m_errors[0] = '\0';
        const CURLcode code = curl_easy_recv(m_curl, buffer, size, &got);
        if (code == CURLE_AGAIN) {
            if (!wait(false))
                return 0;
            continue;
        }
        if (code != CURLE_OK) {
            m_failure = "Die Verbindung ist unterbrochen (" + detail(m_errors, code, std::nullopt) + ").";
            return 0;
        }
        // CURLE_OK with nothing read means the server closed the connection. It returns 0, as a
        // failure does, with the reason set.
        if (got == 0)
            m_failure = "Der Server hat die Verbindung geschlossen.";
        return got;
    }
}

} // namespace reader
