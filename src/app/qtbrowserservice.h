#pragma once

// Hands a web address to the desktop, which opens it in the user's browser.

#include "form/platform.h"

namespace app {

class QtBrowserService : public form::BrowserService {
public:
    bool openUrl(std::string_view url) override;
};

} // namespace app
