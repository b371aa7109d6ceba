#pragma once

// Platform services that do nothing, for measuring the core alone. The ticker never ticks by
// itself; the benchmark calls the pass directly.

#include "form/platform.h"

namespace bench {

struct NullPlatform {
    struct : form::MessageService {
        void showMessage(std::string_view) override {}
    } messages;
    struct : form::ClipboardService {
        bool copyText(std::string_view) override { return true; }
    } clipboard;
    struct : form::BrowserService {
        bool openUrl(std::string_view) override { return true; }
    } browser;
    struct : form::TickerService {
        void start(int, std::function<void()>) override {}
    } ticker;
    form::Platform platform{messages, clipboard, browser, ticker};
};

} // namespace bench
