#pragma once

// What the mail module offers the order window for a dropped order sheet: zbar's scanner, so
// that the window loads zbar and poppler only when a sheet is first opened.

#include "reader/source/scan.h"

namespace reader {

using ScanFunction = ScannedCodes (*)(const std::filesystem::path& path, ImageKind kind,
                                      std::string_view name);

} // namespace reader

extern "C" reader::ScanFunction tacho_code_scanner();

namespace reader {

inline constexpr const char* kScannerEntry = "tacho_code_scanner";
using GetCodeScanner = decltype(&tacho_code_scanner);

} // namespace reader
