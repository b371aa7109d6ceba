/*
 * Filters drag and drop events on the window and on each line edit found at construction. Drags
 * carrying data it takes are accepted as copies. On a drop it gathers the local files, the count
 * of other links and the text, and hands them to the callback once the drop event has returned.
 */
#include "view/window/orderdroptarget.h"

#include "order/ordercode.h"
#include "view/utils/textposition.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace view {

OrderDropTarget::OrderDropTarget(QWidget& window, std::function<void(const Dropped&)> dropped)
    : m_window(window), m_dropped(std::move(dropped))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The text fields take drops themselves; a file dropped on one still opens.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

bool OrderDropTarget::takes(const QMimeData& data, bool onTextField) const
{
    // Links and files are always taken. Plain text is taken on the window, but on a text field
    // only if it holds the order header, so other text still drops into the field.
    if (data.hasUrls())
        return true;
    if (!data.hasText())
        return false;
    return !onTextField || data.text().contains(textposition::fromUtf8(order::kHeader), Qt::CaseInsensitive);
}

bool OrderDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    // A watched object other than the window is a line edit; data not taken goes on to the
    // widget's own handling.
    if (!drop->mimeData() || !takes(*drop->mimeData(), watched != &m_window))
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type != QEvent::Drop)
        return true;

    Dropped dropped;
    const QMimeData& data = *drop->mimeData();
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            dropped.files.append(url.toLocalFile());
        else
            ++dropped.elsewhere;
    }
    // Text is read only without URLs, so a drop carries either files and links or text.
    if (!data.hasUrls())
        dropped.text = data.text();
    // The callback runs later from the event loop with a copy of the data; `this` as context drops
    // the call if the target is destroyed first.
    QTimer::singleShot(0, this, [this, dropped] { m_dropped(dropped); });
    return true;
}

} // namespace view
