#pragma once

// The order window's scanner for a dropped order sheet: zbar's, from the mail module, loaded when
// the first sheet is read (mime/loadeddecoder.h says where the module is looked for). A build
// whose module reads no sheets has none.

#include "reader/source/scan.h"

#include <string>
#include <vector>

namespace reader {

CodeScanner makeLoadedScanner(std::vector<std::string> modulePaths);

} // namespace reader
