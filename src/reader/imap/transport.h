#pragma once

// The bytes of one IMAP connection after the log-in, whoever carries them: libcurl's encrypted
// connection in bestellcode, a scripted server in the tests.

#include <cstddef>
#include <string>
#include <string_view>

namespace reader {

class ImapTransport {
public:
    virtual ~ImapTransport() = default;
    // False when the bytes could not all be sent.
    virtual bool send(std::string_view bytes) = 0;
    // Up to `size` bytes, waiting until some arrive; 0 when the connection is closed or broken.
    virtual std::size_t receive(char* buffer, std::size_t size) = 0;
    // German, for the shop: why the last send or receive failed.
    virtual std::string failure() const = 0;
};

} // namespace reader
