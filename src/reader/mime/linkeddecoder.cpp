#include "reader/mime/linkeddecoder.h"

#ifdef TACHO_HAS_GMIME
#include "reader/mime/gmimedecoder.h"
#endif

namespace reader {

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
