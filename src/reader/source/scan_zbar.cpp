/*
 * Reads an order sheet's QR codes with zbar. A PNG or JPEG is decoded into an 8-bit grey image
 * with tightly packed rows, and each PDF page is rendered grey by poppler and copied into the same
 * form; scanGrey then finds QR codes only and appends their raw bytes. scanWithZbar picks the path
 * by the file's kind and turns an unreadable file or a sheet without codes into a German error.
 */
#include "reader/source/zbarscanner.h"

#include "reader/source/utf8path.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <png.h>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <zbar.h>

namespace reader {

namespace {

// One byte per pixel, row after row, without padding: what zbar's Y800 format takes.
struct GreyImage {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> pixels;
};

// Rejects an empty page or one over kMostPixels, dividing so that the check itself cannot
// overflow: with kMostPixels at 67,108,864, 8192 × 8192 just passes and 8193 × 8192 fails.
bool tooLarge(std::size_t width, std::size_t height)
{
    return width == 0 || height == 0 || width > kMostPixels / height;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open(const std::filesystem::path& path)
{
#ifdef _WIN32
    return File(_wfopen(path.c_str(), L"rb"));
#else
    return File(std::fopen(path.c_str(), "rb"));
#endif
}

bool readPng(const std::filesystem::path& path, GreyImage& grey)
{
    const File file = open(path);
    if (!file)
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified API reads the header here, so the size is checked before any pixel
    // memory is taken.
    if (!png_image_begin_read_from_stdio(&image, file.get()))
        return false;
    if (tooLarge(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    // Asking for grey makes libpng convert colour; row stride 0 in finish_read packs the rows
    // tight, as Y800 needs.
    image.format = PNG_FORMAT_GRAY;
    grey.width = image.width;
    grey.height = image.height;
    grey.pixels.resize(PNG_IMAGE_SIZE(image));
    // White behind a transparent page, as on paper.
    png_color white{255, 255, 255};
    const bool read = png_image_finish_read(&image, &white, grey.pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFailed(j_common_ptr info)
{
    // The error manager is JpegError's first member, so the pointer libjpeg holds also reaches the
    // jump buffer; jumping back replaces libjpeg's default of ending the process.
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Kept free of objects with destructors between setjmp and the calls that may jump back to it.
bool decodeJpeg(std::FILE* file, GreyImage& grey)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    // setjmp returns nonzero only when jpegFailed jumps back; the half-built decoder is then
    // destroyed and the file counts as unreadable.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (tooLarge(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    grey.width = info.output_width;
    grey.height = info.output_height;
    grey.pixels.resize(std::size_t(grey.width) * grey.height);
    while (info.output_scanline < info.output_height) {
        // Each scanline goes straight into its row of the packed buffer, one byte per pixel
        // because the output is grayscale.
        JSAMPROW row = grey.pixels.data() + std::size_t(info.output_scanline) * grey.width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool readJpeg(const std::filesystem::path& path, GreyImage& grey)
{
    const File file = open(path);
    return file && decodeJpeg(file.get(), grey);
}

void scanGrey(const GreyImage& grey, std::vector<std::string>& texts)
{
    const std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)> scanner(
        zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
    // Every symbology is switched off first, so only QR codes are reported.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // The bytes as the code holds them, without a guess at their character set.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    const std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> image(
        zbar::zbar_image_create(), &zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), grey.width, grey.height);
    // No cleanup handler is given, so the pixels stay owned by the GreyImage, which outlives the
    // scan.
    zbar::zbar_image_set_data(image.get(), grey.pixels.data(), grey.pixels.size(), nullptr);
    if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0)
        return;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol))
        texts.emplace_back(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
}

bool scanPdf(const std::filesystem::path& path, std::vector<std::string>& texts)
{
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path.string()));
    // A document that cannot be loaded or is password-locked counts as unreadable.
    if (!document || document->is_locked())
        return false;
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_gray8);
    const int pages = std::min(document->pages(), kMostPdfPages);
    for (int number = 0; number < pages; ++number) {
        const std::unique_ptr<poppler::page> page(document->create_page(number));
        // A page that cannot be created, is too large or fails to render is skipped, and the other
        // pages are still scanned.
        if (!page)
            continue;
        // 200 dpi gives an A4 page's QR code some eight pixels a module.
        const poppler::rectf box = page->page_rect();
        const double dpi = 200;
        // Page sizes are in points, 72 to the inch: an A4 page of 595 × 842 points gives about
        // 1653 × 2339 pixels, some 3.9 million, well under the bound.
        if (tooLarge(static_cast<std::size_t>(box.width() / 72 * dpi + 1),
                     static_cast<std::size_t>(box.height() / 72 * dpi + 1)))
            continue;
        const poppler::image rendered = renderer.render_page(page.get(), dpi, dpi);
        if (!rendered.is_valid())
            continue;
        GreyImage grey;
        grey.width = static_cast<unsigned>(rendered.width());
        grey.height = static_cast<unsigned>(rendered.height());
        grey.pixels.resize(std::size_t(grey.width) * grey.height);
        // Rows are copied one by one because poppler's rows may be padded beyond the width, while
        // zbar wants them packed.
        for (unsigned row = 0; row < grey.height; ++row) {
            const char* from =
                rendered.const_data() + std::size_t(row) * std::size_t(rendered.bytes_per_row());
            std::copy(from, from + grey.width, grey.pixels.begin() + std::ptrdiff_t(row) * grey.width);
        }
        scanGrey(grey, texts);
    }
    return true;
}

} // namespace

ScannedCodes scanWithZbar(const std::filesystem::path& path, ImageKind kind, std::string_view name)
{
    ScannedCodes scanned;
    const std::string quoted = "„" + std::string(name) + "“";
    bool read = false;
    GreyImage grey;
    switch (kind) {
    case ImageKind::Png:
        read = readPng(path, grey);
        break;
    case ImageKind::Jpeg:
        read = readJpeg(path, grey);
        break;
    case ImageKind::Pdf:
        // A PDF's pages are scanned inside scanPdf, so its codes arrive here directly; the other
        // kinds leave a grey image to scan below.
        read = scanPdf(path, scanned.texts);
        break;
    case ImageKind::None:
        break;
    }
    if (!read) {
        scanned.error = quoted + " kann nicht als Bild gelesen werden (beschädigt oder zu groß).";
        return scanned;
    }
    if (kind != ImageKind::Pdf)
        scanGrey(grey, scanned.texts);
    // scanPdf returns true even when no page held a code, so this also catches a PDF without
    // codes; the shop gets an error rather than an empty sheet.
    if (scanned.texts.empty())
        scanned.error = "In " + quoted + " ist kein lesbarer QR-Code.";
    return scanned;
}

} // namespace reader
