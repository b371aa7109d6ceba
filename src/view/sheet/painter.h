#pragma once

// Paints the order sheet on one A4 page: the shop and its order mailbox, the date, the address,
// the picture of the instrument as vectors, the order in words, the prices, the order code as
// fixed-width text and as a QR code, and what to do with the sheet. Every block gets the room
// its text needs below the one before, so a long address wraps instead of running into the next.

#include "sheet/sheet.h"

class QPainter;

namespace view {

class SheetPainter {
public:
    // The page in tenths of a millimetre.
    static constexpr double kPageWidth = 2100;
    static constexpr double kPageHeight = 2970;

    // Paints on the whole of `painter`'s device, which has the proportions of A4.
    static void paint(QPainter& painter, const sheet::Sheet& sheet);
};

} // namespace view
