#include "view/sheet/qrcode.h"

#include <qrencode.h>

#include <memory>

namespace view {

std::optional<QrModules> qrCodeOf(const QByteArray& bytes)
{
    // Beyond what the largest QR code holds at this correction; spares the encoder a megabyte.
    constexpr qsizetype kMostBytes = 2331;
    if (bytes.isEmpty() || bytes.size() > kMostBytes)
        return std::nullopt;
    // 8-bit mode keeps every byte as it is; the text's own mode detection would fold case.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    QrModules modules;
    modules.size = code->width;
    const auto count = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    modules.dark.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        modules.dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

} // namespace view
