#include "reader/mime/decoder.h"

namespace reader {

#ifdef TACHO_HAS_GMIME
std::unique_ptr<MimeDecoder> makeGMimeDecoder();
#endif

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

std::unique_ptr<MimeDecoder> makeMimeDecoder()
{
#ifdef TACHO_HAS_GMIME
    return makeGMimeDecoder();
#else
    return makePlainDecoder();
#endif
}

bool decodesMime()
{
#ifdef TACHO_HAS_GMIME
    return true;
#else
    return false;
#endif
}

} // namespace reader
