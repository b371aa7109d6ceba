#pragma once

// A printed order sheet read back: the QR codes on a scanned or photographed page (PNG or JPEG)
// or on the pages of a PDF file, decoded to the exact bytes they hold. The reading itself is the
// program's choice: the order window and bestellcode load zbar (zbarscanner.h) with the mail
// module when they first read a sheet, and builds without zbar (the MinGW cross build) know such
// files and say that they cannot read them.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

enum class ImageKind { None, Png, Jpeg, Pdf };

// What the first bytes of a file say it is.
ImageKind imageKindOf(std::string_view firstBytes);

struct ScannedCodes {
    std::vector<std::string> texts; // one per QR code found, in the order of the pages
    std::string error;              // German; set when the file cannot be read as an image at all
};

// Bounds for hostile files: pixels of one page, pages of a PDF.
inline constexpr std::size_t kMostPixels = std::size_t(64) << 20;
inline constexpr int kMostPdfPages = 20;

// Reads the codes of the file at `path`, named `name` in messages; empty for a program that
// reads no images.
using CodeScanner =
    std::function<ScannedCodes(const std::filesystem::path& path, ImageKind kind, std::string_view name)>;

// What a program without a scanner says of an image.
ScannedCodes unscanned(std::string_view name);

} // namespace reader
