#include "app/qtbrowserservice.h"

#include <QDesktopServices>
#include <QUrl>

namespace app {

bool QtBrowserService::openUrl(std::string_view url)
{
    const QString address = QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace app
