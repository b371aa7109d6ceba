#pragma once

// File names are UTF-8 throughout the reader, on every system. std::filesystem takes a narrow
// string in the system's own encoding, which on Windows is not UTF-8 (libstdc++ does not follow
// the program's code page there), so names pass through these, and files open by the path.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace reader {

inline std::filesystem::path pathFromUtf8(std::string_view name)
{
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

inline std::string utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// The file for reading, in binary mode; on Windows by its UTF-16 name.
inline std::FILE* openForReading(const std::filesystem::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace reader
