#pragma once

// Files and texts dropped on the order window, handed on to whoever opens the order in them. A
// file may be dropped anywhere, an address field included; a text anywhere but on the address and
// combo-box fields, which take a dropped text as typed, unless it holds an order code. What was
// dropped is handed on after the drop has ended, so the program it came from is not kept waiting.

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace view {

struct Dropped {
    QStringList files; // local files
    int elsewhere = 0; // addresses that are not local files; nothing is fetched from them
    QString text;      // when no address came with it
};

class OrderDropTarget : public QObject {
    Q_OBJECT
public:
    // Must not outlive `window`.
    OrderDropTarget(QWidget& window, std::function<void(const Dropped&)> dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takes(const QMimeData& data, bool onTextField) const;

    QWidget& m_window;
    std::function<void(const Dropped&)> m_dropped;
};

} // namespace view
