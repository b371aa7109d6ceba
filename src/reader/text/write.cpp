/*
 * A single process-wide mutex, created on first use.
 */
#include "reader/text/write.h"

namespace reader {

std::mutex& standardOutputLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace reader
