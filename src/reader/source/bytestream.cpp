/*
 * FileStream reads through fread and closes its file only when it owns it; MemoryStream hands out
 * its view from the front and shrinks it, so read returns 0 once the view is empty.
 */
#include "reader/source/bytestream.h"

#include <algorithm>
#include <cstring>

namespace reader {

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
