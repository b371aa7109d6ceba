#pragma once

// The decoder on GMime and libxml2: the mail parsed by GMime, the parts a person reads decoded
// from their transfer encoding and charset, HTML turned into lines.

#include "reader/mime/decoder.h"

#include <memory>

namespace reader {

std::unique_ptr<MimeDecoder> makeGMimeDecoder();

} // namespace reader
