#pragma once

// bestellcode --imap: the address checked, the password found, the connection made and the folder
// read, with a progress line when the error output is a terminal. A build without libcurl says
// that it cannot.

#include "reader/commandline.h"

namespace reader {

// Returns the exit status.
int runImap(const Arguments& call, Write out, Write err);

} // namespace reader
