#pragma once

// Puts the order code on the system clipboard as Unicode text and checks that it arrived.

#include "form/platform.h"

namespace app {

class QtClipboardService : public form::ClipboardService {
public:
    bool copyText(std::string_view text) override;
};

} // namespace app
