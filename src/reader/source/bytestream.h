#pragma once

// The bytes of an input as they arrive, from a file, a pipe or memory, piece by piece; what they
// hold is the message sources' business.

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace reader {

// Bytes as they arrive from a file, a pipe or memory.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Up to `size` bytes; 0 at the end or on failure.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    virtual bool failed() const = 0;
};

class FileStream : public ByteStream {
public:
    // Takes over `file` when `owned`; standard input is not.
    FileStream(std::FILE* file, bool owned) : m_file(file), m_owned(owned) {}
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;
    bool failed() const override;

private:
    std::FILE* m_file;
    bool m_owned;
};

class MemoryStream : public ByteStream {
public:
    explicit MemoryStream(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t read(char* buffer, std::size_t size) override;
    bool failed() const override { return false; }

private:
    std::string_view m_bytes;
};

} // namespace reader
