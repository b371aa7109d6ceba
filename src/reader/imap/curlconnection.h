#pragma once

// The connection to an IMAP server, made and logged in by libcurl: TLS from the first byte
// (imaps://) or after STARTTLS, which is then required (imap://), never a log-in in plain text; the
// server's certificate checked against the system's authorities or the one --cacert names. After
// the log-in the reader speaks IMAP over it itself (conversation.h): libcurl's own fetch would
// mark every message read, and its custom commands drop a message's bytes.

#include "reader/imap/address.h"
#include "reader/imap/transport.h"

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

namespace reader {

struct ImapLogin {
    std::string user;                    // empty when ~/.netrc names it
    std::optional<std::string> password; // none: from `netrcFile`
    std::string netrcFile;
    std::string caFile; // --cacert; empty for the system's authorities
};

class CurlImapConnection : public ImapTransport {
public:
    // Null, and a German `error` that never holds the password, when the connection, the
    // encryption, the certificate or the log-in fails.
    static std::unique_ptr<CurlImapConnection> open(const ImapAddress& address, const ImapLogin& login,
                                                    std::string& error);
    ~CurlImapConnection() override;
    CurlImapConnection(const CurlImapConnection&) = delete;
    CurlImapConnection& operator=(const CurlImapConnection&) = delete;

    bool send(std::string_view bytes) override;
    std::size_t receive(char* buffer, std::size_t size) override;
    std::string failure() const override { return m_failure; }

    // How long a server may keep silent before the connection counts as broken.
    static constexpr int kSilenceSeconds = 120;

private:
    CurlImapConnection();
    bool wait(bool writing);

    CURL* m_curl = nullptr;
    curl_socket_t m_socket = CURL_SOCKET_BAD;
    char m_errors[CURL_ERROR_SIZE] = {};
    std::string m_failure;
};

} // namespace reader
