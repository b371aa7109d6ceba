/*
 * Hands out the GMime decoder linked into the program, loading no module.
 */
#include "reader/mime/linkeddecoder.h"

#include "reader/mime/gmimedecoder.h"

namespace reader {

std::unique_ptr<MimeDecoder> makeMimeDecoder()
{
    return makeGMimeDecoder();
}

} // namespace reader
