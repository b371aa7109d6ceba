#pragma once

// The services of the desktop that the order window needs, as small interfaces. The program
// passes Qt implementations; tests pass fakes they can inspect and steer.

#include <functional>
#include <string_view>

namespace form {

class MessageService {
public:
    virtual ~MessageService() = default;
    // A modal box with one "OK" button; returns when the user has closed it. Timer ticks may run
    // the periodic pass while it is open.
    virtual void showMessage(std::string_view text) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Puts plain text on the system clipboard; returns whether the clipboard holds it afterwards.
    virtual bool copyText(std::string_view text) = 0;
};

class BrowserService {
public:
    virtual ~BrowserService() = default;
    // Hands a web address to the desktop's browser; returns false when the desktop refused it.
    virtual bool openUrl(std::string_view url) = 0;
};

class TickerService {
public:
    virtual ~TickerService() = default;
    // Calls `tick` every `intervalMs` milliseconds on the GUI thread, also while a message box is open.
    virtual void start(int intervalMs, std::function<void()> tick) = 0;
};

struct Platform {
    MessageService& messages;
    ClipboardService& clipboard;
    BrowserService& browser;
    TickerService& ticker;
};

} // namespace form
