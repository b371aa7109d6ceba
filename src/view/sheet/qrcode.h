#pragma once

// The order code as a QR code: the exact bytes of the text, its modules as a square of booleans.
// Error correction M survives a crumpled or smudged sheet; a text too long for any QR code gives
// none.

#include <optional>
#include <QByteArray>
#include <vector>

namespace view {

struct QrModules {
    int size = 0;           // modules per side, without the quiet zone
    std::vector<bool> dark; // row by row

    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

std::optional<QrModules> qrCodeOf(const QByteArray& bytes);

} // namespace view
