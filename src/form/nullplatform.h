#pragma once

// Services that do nothing, for a window that is only computed with and never shown: no box
// appears, nothing is copied or opened (and so both report failure), and no tick comes; whoever
// holds the window runs the pass itself.

#include "form/platform.h"

namespace form {

class NullPlatform final : public MessageService,
                           public ClipboardService,
                           public BrowserService,
                           public TickerService {
public:
    NullPlatform() = default;
    NullPlatform(const NullPlatform&) = delete;
    NullPlatform& operator=(const NullPlatform&) = delete;

    void showMessage(std::string_view) override {}
    bool copyText(std::string_view) override { return false; }
    bool openUrl(std::string_view) override { return false; }
    void start(int, std::function<void()>) override {}

    Platform platform{*this, *this, *this, *this};
};

} // namespace form
