#include "reader/mime/tnef.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <ytnef.h>
}

namespace reader {

namespace {

constexpr std::uint32_t kSignature = 0x223E9F78;

std::uint32_t little32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// The stream checked attribute by attribute (level, id, length, data, checksum) before libytnef
// sees it: on damaged input the library prints its complaints on standard output, where the
// reader's lists go, and reads on.
bool wellFormed(std::string_view stream)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
    if (stream.size() < 6 || little32(bytes) != kSignature)
        return false;
    std::size_t at = 6;
    while (at < stream.size()) {
        constexpr std::size_t kHead = 1 + 4 + 4;
        if (stream.size() - at < kHead + 2 || (bytes[at] != 1 && bytes[at] != 2))
            return false;
        const std::size_t length = little32(bytes + at + 5);
        if (length > stream.size() - at - kHead - 2)
            return false;
        unsigned checksum = 0;
        for (std::size_t i = 0; i < length; ++i)
            checksum += bytes[at + kHead + i];
        const std::size_t end = at + kHead + length;
        if ((checksum & 0xFFFF) != (unsigned(bytes[end]) | unsigned(bytes[end + 1]) << 8))
            return false;
        at = end + 2;
    }
    return true;
}

// Standard output sent nowhere while libytnef parses: inside a damaged MAPI block, which the
// attribute checks above cannot see into, it prints its complaints there.
class SilencedOutput {
public:
    SilencedOutput()
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && nowhere >= 0)
            dup2(nowhere, STDOUT_FILENO);
        if (nowhere >= 0)
            close(nowhere);
    }
    ~SilencedOutput()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, STDOUT_FILENO);
            close(m_saved);
        }
    }
    SilencedOutput(const SilencedOutput&) = delete;
    SilencedOutput& operator=(const SilencedOutput&) = delete;

private:
    int m_saved = -1;
};

int parsed(std::string& stream, TNEFStruct& tnef)
{
    const SilencedOutput silenced;
    return TNEFParseMemory(reinterpret_cast<BYTE*>(stream.data()), static_cast<long>(stream.size()), &tnef);
}

bool found(const variableLength* property)
{
    return property && property != MAPI_UNDEFINED && property->data && property->size > 0;
}

std::string withoutEndingNuls(const BYTE* data, int size, std::size_t nulWidth)
{
    std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    while (text.size() >= nulWidth &&
           text.find_first_not_of('\0', text.size() - nulWidth) == std::string::npos)
        text.resize(text.size() - nulWidth);
    return text;
}

// The code page of the message's 8-bit texts, from attOemCodepage.
std::string codePageOf(const TNEFStruct& tnef)
{
    std::uint32_t page = 1252;
    if (tnef.CodePage.data && tnef.CodePage.size >= 4)
        page = little32(tnef.CodePage.data);
    if (page == 65001)
        return "UTF-8";
    return page == 1252 ? "windows-1252" : "CP" + std::to_string(page);
}

} // namespace

TnefText tnefText(std::string_view attachment)
{
    TnefText result;
    if (!wellFormed(attachment)) {
        result.damaged = true;
        return result;
    }
    std::string copy(attachment);
    TNEFStruct tnef;
    std::memset(&tnef, 0, sizeof tnef);
    TNEFInitialize(&tnef);
    tnef.Debug = 0; // left unset by TNEFInitialize
    if (parsed(copy, tnef) != 0) {
        result.damaged = true;
    } else if (const variableLength* body =
                   MAPIFindProperty(&tnef.MapiProperties, PROP_TAG(PT_UNICODE, PR_BODY));
               found(body)) {
        // libytnef 2.0 hands a Unicode property over in UTF-8; one that keeps it as it is in the
        // stream gives UTF-16, recognised by its zero bytes.
        result.bytes = withoutEndingNuls(body->data, body->size, 1);
        result.charset = "UTF-8";
        if (result.bytes.find('\0') != std::string::npos) {
            result.bytes = withoutEndingNuls(body->data, body->size, 2);
            result.charset = "UTF-16LE";
        }
    } else if (const variableLength* body8 =
                   MAPIFindProperty(&tnef.MapiProperties, PROP_TAG(PT_STRING8, PR_BODY));
               found(body8)) {
        result.bytes = withoutEndingNuls(body8->data, body8->size, 1);
        result.charset = codePageOf(tnef);
    } else if (found(&tnef.body)) {
        result.bytes = withoutEndingNuls(tnef.body.data, tnef.body.size, 1);
        result.charset = codePageOf(tnef);
    }
    TNEFFree(&tnef);
    return result;
}

} // namespace reader
