#pragma once

// Platform fakes for the core tests: they record what the window asked for, let a test decide
// the answers, and run test code "while a message box is open".

#include "form/platform.h"

#include <functional>
#include <string>
#include <vector>

struct FakeMessages : form::MessageService {
    std::vector<std::string> shown;
    // Runs while the box is open, before the handler continues.
    std::function<void(std::string_view)> whileOpen;
    void showMessage(std::string_view text) override
    {
        shown.emplace_back(text);
        if (whileOpen)
            whileOpen(text);
    }
};

struct FakeClipboard : form::ClipboardService {
    std::string content;
    bool works = true;
    bool copyText(std::string_view text) override
    {
        if (works)
            content = text;
        return works;
    }
};

struct FakeBrowser : form::BrowserService {
    std::vector<std::string> opened;
    bool works = true;
    bool openUrl(std::string_view url) override
    {
        opened.emplace_back(url);
        return works;
    }
};

struct FakeTicker : form::TickerService {
    int interval = 0;
    std::function<void()> onTick;
    void start(int intervalMs, std::function<void()> tick) override
    {
        interval = intervalMs;
        onTick = std::move(tick);
    }
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            onTick();
    }
};

struct FakePlatform {
    FakeMessages messages;
    FakeClipboard clipboard;
    FakeBrowser browser;
    FakeTicker ticker;
    form::Platform platform{messages, clipboard, browser, ticker};
};
