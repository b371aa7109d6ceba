#pragma once

// The scanner for an order sheet of the order window and of bestellcode: zbar's, from the mail
// module, loaded when the first sheet is read (mime/loadeddecoder.h says where the module is
// looked for), so that neither program loads zbar and poppler at start. A build whose module
// reads no sheets has none.

#include "reader/source/scan.h"

#include <string>
#include <vector>

namespace reader {

// Who reads the sheet, for what the message of a missing module advises.
enum class SheetReader { Window, Bestellcode };

CodeScanner makeLoadedScanner(std::vector<std::string> modulePaths, SheetReader reader = SheetReader::Window);

} // namespace reader
