/*
 * Builds the sheet scanner as a closure that looks up the scanner entry in the mail module on each
 * call and passes the file straight on to it. When the module cannot be loaded, the scan yields no
 * codes and a German message suited to the window or to bestellcode. Without TACHO_MODULE_SCANS
 * the scanner is empty.
 */
#include "reader/run/loadedscanner.h"

#ifdef TACHO_MODULE_SCANS
#include "reader/mime/loadeddecoder.h"
#include "reader/source/scannermodule.h"
#endif

namespace reader {

#ifdef TACHO_MODULE_SCANS

namespace {

// The window takes a code dropped as text; bestellcode reads it from the mail or from a code
// scanner on its standard input.
std::string moduleMissing(std::string_view name, SheetReader reader, const std::string& why)
{
    // `window` chooses both the program named and the advice: the window takes pasted text, while
    // bestellcode reads the mail or standard input.
    const bool window = reader == SheetReader::Window;
    return "„" + std::string(name) + "“ ist ein Bild oder eine PDF-Datei, aber das Modul, mit dem " +
           (window ? "Tachoumbau" : "bestellcode") + " sie liest, ist nicht zu laden: " + why +
           " Bitte Tachoumbau neu installieren oder den Bestellcode " +
           (window ? "aus der Mail kopieren und als Text hier ablegen."
                   : "aus der E-Mail lesen oder mit einem Code-Scanner in die Standardeingabe tippen.");
}

} // namespace

CodeScanner makeLoadedScanner(std::vector<std::string> modulePaths, SheetReader reader)
{
    return [paths = std::move(modulePaths), reader](const std::filesystem::path& path, ImageKind kind,
                                                    std::string_view name) -> ScannedCodes {
        std::string error;
        // The lookup happens at scan time, not when the scanner is made, so making it loads
        // nothing; on failure `error` holds the reason shown in the message.
        const auto get = reinterpret_cast<GetCodeScanner>(loadMailModuleEntry(paths, kScannerEntry, error));
        if (!get)
            return {{}, moduleMissing(name, reader, error)};
        // get() gives the module's scanner, which is called at once with the same path, kind and
        // name.
        return get()(path, kind, name);
    };
}

#else

// An empty function object: this build has no scanner to offer.
CodeScanner makeLoadedScanner(std::vector<std::string>, SheetReader)
{
    return {};
}

#endif

} // namespace reader
