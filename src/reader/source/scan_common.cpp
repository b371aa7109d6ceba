#include "reader/source/scan.h"

namespace reader {

ImageKind imageKindOf(std::string_view firstBytes)
{
    if (firstBytes.starts_with("\x89PNG\r\n\x1A\n"))
        return ImageKind::Png;
    if (firstBytes.starts_with("\xFF\xD8\xFF"))
        return ImageKind::Jpeg;
    if (firstBytes.starts_with("%PDF-"))
        return ImageKind::Pdf;
    return ImageKind::None;
}

ScannedCodes unscanned(std::string_view name)
{
    // The shop learns why, rather than being told the file has no code.
    return {{},
            "„" + std::string(name) +
                "“ ist ein Bild oder eine PDF-Datei; diese Ausgabe von bestellcode liest keine QR-Codes "
                "(ohne zbar gebaut). Bitte den Bestellcode aus der E-Mail lesen oder mit einem Code-Scanner "
                "in die Standardeingabe tippen."};
}

} // namespace reader
