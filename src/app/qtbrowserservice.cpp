/*
 * Parses the UTF-8 address strictly as a QUrl and reports whether the desktop opened it.
 */
#include "app/qtbrowserservice.h"

#include "view/utils/textposition.h"

#include <QDesktopServices>
#include <QUrl>

namespace app {

bool QtBrowserService::openUrl(std::string_view url)
{
    return QDesktopServices::openUrl(QUrl(view::textposition::fromUtf8(url), QUrl::StrictMode));
}

} // namespace app
