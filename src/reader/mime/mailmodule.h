#pragma once

// What the mail module offers the order window: one C function that makes GMime's decoder.

#include "reader/mime/decoder.h"

extern "C" reader::MimeDecoder* tacho_make_mail_decoder();

namespace reader {

inline constexpr const char* kMailModuleEntry = "tacho_make_mail_decoder";
using MakeMailDecoder = decltype(&tacho_make_mail_decoder);

} // namespace reader
