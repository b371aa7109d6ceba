#include "app/qtclipboardservice.h"

#include "view/utils/textposition.h"

#include <QClipboard>
#include <QGuiApplication>

namespace app {

bool QtClipboardService::copyText(std::string_view text)
{
    const QString wanted = view::textposition::fromUtf8(text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(wanted);
    // Another program may own the clipboard or refuse it; only what can be read back counts.
    return clipboard->text() == wanted;
}

} // namespace app
