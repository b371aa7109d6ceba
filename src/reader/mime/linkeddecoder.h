#pragma once

// The decoder a program links in, as bestellcode does: GMime's.

#include "reader/mime/decoder.h"

#include <memory>

namespace reader {

std::unique_ptr<MimeDecoder> makeMimeDecoder();

} // namespace reader
