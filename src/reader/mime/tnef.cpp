#include "reader/mime/tnef.h"

#include "reader/text/write.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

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
// attribute checks above cannot see into, it prints its complaints there. The descriptor is the
// process's, so no other thread writes or silences it meanwhile.
class SilencedOutput {
public:
    SilencedOutput() : m_lock(standardOutputLock())
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
#ifdef _WIN32
        const int nowhere = _open("NUL", _O_WRONLY);
#else
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
#endif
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
    std::lock_guard<std::mutex> m_lock;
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

// A text property up to its ending zero byte, within `limit` bytes.
std::string untilNul(const variableLength& property, std::size_t limit)
{
    const auto* text = reinterpret_cast<const char*>(property.data);
    return std::string(text, strnlen(text, limit));
}

std::string untilNul(const variableLength& property)
{
    return untilNul(property, static_cast<std::size_t>(property.size));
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
        // libytnef 2.0 hands a Unicode property over converted to UTF-8, zero-terminated, but
        // with the size it had in UTF-16: the bytes after the zero are not the text's, and the
        // UTF-8 of a character can be half as long again as its UTF-16.
        result.bytes = untilNul(*body, static_cast<std::size_t>(body->size) / 2 * 3 + 1);
        result.charset = "UTF-8";
    } else if (const variableLength* body8 =
                   MAPIFindProperty(&tnef.MapiProperties, PROP_TAG(PT_STRING8, PR_BODY));
               found(body8)) {
        result.bytes = untilNul(*body8);
        result.charset = codePageOf(tnef);
    } else if (found(&tnef.body)) {
        result.bytes = untilNul(tnef.body);
        result.charset = codePageOf(tnef);
    }
    TNEFFree(&tnef);
    return result;
}

} // namespace reader
