#include "app/qtclipboardservice.h"

#include <QClipboard>
#include <QGuiApplication>

namespace app {

bool QtClipboardService::copyText(std::string_view text)
{
    const QString wanted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(wanted);
    // Another program may own the clipboard or refuse it; only what can be read back counts.
    return clipboard->text() == wanted;
}

} // namespace app
