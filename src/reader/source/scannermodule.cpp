// The mail module's second entry (scannermodule.h).

#include "reader/source/scannermodule.h"
#include "reader/source/zbarscanner.h"

extern "C" __attribute__((visibility("default"))) reader::ScanFunction tacho_code_scanner()
{
    return &reader::scanWithZbar;
}
