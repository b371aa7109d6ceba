#pragma once

// Shows the program's notices as modal message boxes over the order window. While a box is
// open the caller waits in its event loop, so timer ticks go on running.

#include "form/platform.h"

#include <QPointer>
#include <QWidget>

namespace app {

class QtMessageService : public form::MessageService {
public:
    // The window the boxes belong to; they block it while open.
    void setWindow(QWidget* window) { m_window = window; }
    void showMessage(std::string_view text) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace app
