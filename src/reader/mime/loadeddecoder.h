#pragma once

// The decoder of the order window, which should not load GMime, GLib's GIO, gpgme and libxml2 at
// every start for the rare opened order: GMime's decoder in the mail module, loaded when the
// first mail is decoded, and kept for the rest of the run. Text without mail headers is read
// without it. Where the module is missing or cannot be loaded, a mail is refused with a German
// message that says so. On Windows the window links the decoder in (linkeddecoder.h) instead.

#include "reader/mime/decoder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

// Where a program in `programDirectory` looks for the mail module: at its installed place
// beside the program's, next to the program (in the build), and where the dynamic loader looks;
// only the last for an empty `programDirectory` (the program's place unknown).
std::vector<std::string> mailModulePaths(std::string_view programDirectory);

// The first of `modulePaths` that loads, once a mail is to be decoded.
std::unique_ptr<MimeDecoder> makeLoadedDecoder(std::vector<std::string> modulePaths);

// The function `entry` of the first of `modulePaths` that loads, for what else the module
// offers; null, and why in German in `error`, when none does.
void* loadMailModuleEntry(const std::vector<std::string>& modulePaths, const char* entry, std::string& error);

} // namespace reader
