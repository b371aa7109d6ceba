// The mail module that the order window loads when it first opens a mail (loadeddecoder.h):
// GMime's decoder behind one C function, the only symbol the module shows.

#include "reader/mime/gmimedecoder.h"
#include "reader/mime/mailmodule.h"

extern "C" __attribute__((visibility("default"))) reader::MimeDecoder* tacho_make_mail_decoder()
{
    return reader::makeGMimeDecoder().release();
}
