#include "reader/run/loadedscanner.h"

#ifdef TACHO_MODULE_SCANS
#include "reader/mime/loadeddecoder.h"
#include "reader/source/scannermodule.h"
#endif

namespace reader {

#ifdef TACHO_MODULE_SCANS

CodeScanner makeLoadedScanner(std::vector<std::string> modulePaths)
{
    return [paths = std::move(modulePaths)](const std::filesystem::path& path, ImageKind kind,
                                            std::string_view name) -> ScannedCodes {
        std::string error;
        const auto get = reinterpret_cast<GetCodeScanner>(loadMailModuleEntry(paths, kScannerEntry, error));
        if (!get)
            return {
                {},
                "„" + std::string(name) +
                    "“ ist ein Bild oder eine PDF-Datei, aber das Modul, mit dem Tachoumbau sie liest, ist "
                    "nicht zu laden: " +
                    error +
                    " Bitte Tachoumbau neu installieren oder den Bestellcode aus der Mail kopieren und als "
                    "Text hier ablegen."};
        return get()(path, kind, name);
    };
}

#else

CodeScanner makeLoadedScanner(std::vector<std::string>)
{
    return {};
}

#endif

} // namespace reader
