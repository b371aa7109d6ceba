#pragma once

// What the mail module offers the order window and bestellcode for an order sheet: zbar's
// scanner, so that they load zbar and poppler only when a sheet is first read.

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
