#pragma once

// Who the program is to the desktop: the icon of its windows, in the title bar and the task
// bar, and the desktop entry its windows belong to. The icon comes from PNG renditions compiled
// into the program, so showing it needs no image plugin, and a rendition is decoded only when a
// size is first asked for. It does not name or title any window.

#include <QIcon>
#include <QString>

namespace app {

class AppIdentity {
public:
    // The name of the desktop entry and of the icon, as installed.
    static QString desktopFileName();
    // The sizes the icon is drawn in, those of the renditions compiled in; others are scaled from
    // the next larger one.
    static QList<int> iconSizes();
    static QIcon icon();

    // Gives every window of the application the icon and ties them to the desktop entry.
    static void apply();
};

} // namespace app
