/*
 * Wraps text without mail headers as a message, moving its bytes in unchanged and warning when a
 * NUL byte marks them as binary.
 */
#include "reader/mime/decoder.h"

namespace reader {

DecodedMessage undecodedText(std::string&& bytes)
{
    DecodedMessage message;
    if (bytes.find('\0') != std::string::npos)
        message.warnings.push_back(
            "Die Eingabe enthält Nullbytes, also Binärdaten, und ist weder Text noch E-Mail; "
            "gelesen wurde der Text darin.");
    message.text = std::move(bytes);
    return message;
}

} // namespace reader
