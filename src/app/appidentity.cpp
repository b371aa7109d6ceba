#include "app/appidentity.h"

#include "app/renditioniconengine.h"

#include <QApplication>
#include <QDir>

#include <algorithm>

namespace app {

namespace {

// The renditions compiled in (src/app/CMakeLists.txt takes every one in data/icons/hicolor).
const QString kRenditions = QStringLiteral(":/icons");

} // namespace

QString AppIdentity::desktopFileName()
{
    return QStringLiteral("de.tavix.Tachoumbau");
}

QList<int> AppIdentity::iconSizes()
{
    // The folders are named by size, "48x48"; reading their names decodes nothing.
    QList<int> sizes;
    for (const QString& folder : QDir(kRenditions).entryList(QDir::Dirs)) {
        bool isSize = false;
        const int size = folder.section(QLatin1Char('x'), 0, 0).toInt(&isSize);
        if (isSize && folder == QStringLiteral("%1x%1").arg(size))
            sizes.append(size);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

QIcon AppIdentity::icon()
{
    return QIcon(new RenditionIconEngine(kRenditions + QStringLiteral("/%1x%1/apps/") + desktopFileName() +
                                             QStringLiteral(".png"),
                                         iconSizes()));
}

void AppIdentity::apply()
{
    // Wayland compositors and X11 task bars find the entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(desktopFileName());
    QApplication::setWindowIcon(icon());
}

} // namespace app
