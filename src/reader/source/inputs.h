#pragma once

// Opens what the shop names on the command line as a source of messages: "-" for standard
// input, a Maildir folder, or a file (a single mail, pasted text or an mbox file, or a scanned
// order sheet, read by `scanner`).

#include "reader/source/messagesource.h"
#include "reader/source/scan.h"

#include <memory>
#include <string>

namespace reader {

struct OpenedInput {
    std::unique_ptr<MessageSource> source; // null when the input cannot be read
    std::string error;                     // German, when it cannot
};

OpenedInput openInput(const std::string& name, const CodeScanner& scanner);

} // namespace reader
