#pragma once

// The desktop services of the running program, bundled as the platform the order window uses.

#include "app/qtbrowserservice.h"
#include "app/qtclipboardservice.h"
#include "app/qtmessageservice.h"
#include "app/qttickerservice.h"
#include "form/platform.h"

namespace app {

struct QtPlatform {
    QtMessageService messages;
    QtClipboardService clipboard;
    QtBrowserService browser;
    QtTickerService ticker;
    form::Platform platform{messages, clipboard, browser, ticker};
};

} // namespace app
