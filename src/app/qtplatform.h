#pragma once

// The desktop services of the running program, bundled as the platform the order window uses.

#include "platform.h"
#include "qtbrowserservice.h"
#include "qtclipboardservice.h"
#include "qtmessageservice.h"
#include "qttickerservice.h"

namespace app {

struct QtPlatform {
    QtMessageService messages;
    QtClipboardService clipboard;
    QtBrowserService browser;
    QtTickerService ticker;
    form::Platform platform{messages, clipboard, browser, ticker};
};

} // namespace app
