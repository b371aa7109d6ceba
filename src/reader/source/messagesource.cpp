#include "reader/source/messagesource.h"

#include <algorithm>
#include <cstring>

namespace reader {

std::string describe(const MessageOrigin& origin)
{
    if (!origin.file.empty())
        return "„" + origin.file + "“";
    std::string text = origin.input.empty() ? std::string("Standardeingabe") : "„" + origin.input + "“";
    if (origin.number > 0)
        text += ", Nachricht " + std::to_string(origin.number);
    if (origin.uid > 0)
        text += ", UID " + std::to_string(origin.uid);
    return text;
}

std::string unreadable(const MessageOrigin& origin)
{
    return (origin.input.empty() && origin.file.empty() ? "Die " : "") + describe(origin) +
           " kann nicht vollständig gelesen werden.";
}

FileStream::~FileStream()
{
    if (m_owned)
        std::fclose(m_file);
}

std::size_t FileStream::read(char* buffer, std::size_t size)
{
    return std::fread(buffer, 1, size, m_file);
}

bool FileStream::failed() const
{
    return std::ferror(m_file) != 0;
}

std::size_t MemoryStream::read(char* buffer, std::size_t size)
{
    const std::size_t n = std::min(size, m_bytes.size());
    if (n > 0)
        std::memcpy(buffer, m_bytes.data(), n);
    m_bytes.remove_prefix(n);
    return n;
}

} // namespace reader
