#pragma once

// The decoder a program links in, as bestellcode does: GMime's where the build has GMime,
// otherwise the stand-in.

#include "reader/mime/decoder.h"

#include <memory>

namespace reader {

std::unique_ptr<MimeDecoder> makeMimeDecoder();
// Whether this build decodes MIME (with GMime) or only recognises it.
bool decodesMime();

} // namespace reader
