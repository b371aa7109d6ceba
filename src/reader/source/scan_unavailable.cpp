// Without zbar no image is read; the shop learns why rather than being told the file has no code.

#include "reader/source/scan.h"

namespace reader {

bool readsImages()
{
    return false;
}

ScannedCodes scanCodes(const std::filesystem::path& /*path*/, ImageKind /*kind*/, std::string_view name)
{
    return {{},
            "„" + std::string(name) +
                "“ ist ein Bild oder eine PDF-Datei; diese Ausgabe von bestellcode liest keine QR-Codes "
                "(ohne zbar gebaut). Bitte den Bestellcode aus der E-Mail lesen oder mit einem Code-Scanner "
                "in die Standardeingabe tippen."};
}

} // namespace reader
