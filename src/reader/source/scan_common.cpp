#include "reader/source/scan.h"

namespace reader {

ImageKind imageKindOf(std::string_view firstBytes)
{
    if (firstBytes.starts_with("\x89PNG\r\n\x1A\n"))
        return ImageKind::Png;
    if (firstBytes.starts_with("\xFF\xD8\xFF"))
        return ImageKind::Jpeg;
    if (firstBytes.starts_with("%PDF-"))
        return ImageKind::Pdf;
    return ImageKind::None;
}

} // namespace reader
