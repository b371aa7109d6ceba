#include "app/appidentity.h"

#include <QApplication>

namespace app {

QString AppIdentity::desktopFileName()
{
    return QStringLiteral("de.tavix.Tachoumbau");
}

QList<int> AppIdentity::iconSizes()
{
    return {16, 24, 32, 48, 64, 128, 256};
}

QIcon AppIdentity::icon()
{
    QIcon icon;
    for (int size : iconSizes())
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(desktopFileName()),
                     QSize(size, size));
    return icon;
}

void AppIdentity::apply()
{
    // Wayland compositors and X11 task bars find the entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(desktopFileName());
    QApplication::setWindowIcon(icon());
}

} // namespace app
