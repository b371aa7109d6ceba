#pragma once

// The QR codes of a scanned sheet read with zbar, the pages of a PDF rendered by poppler.

#include "reader/source/scan.h"

namespace reader {

ScannedCodes scanWithZbar(const std::filesystem::path& path, ImageKind kind, std::string_view name);

} // namespace reader
