#pragma once

// Opening an order again: the file named on the command line, or what was dropped on the window.
// The order is read as the shop reads its mail and loaded into the window; a file or text without
// exactly one valid order code leaves the window as it is and says why.

#include <QStringList>

#include <string>

class TForm1;

namespace form {
class MessageService;
} // namespace form

namespace app {

// Loads the order in `path` at once; returns the message to show once the window is up, if any.
std::string openOrderFile(TForm1& form, const QString& path);

// Loads the order dropped on the window, or shows why it cannot in `messages`, the window's
// message box.
void openDroppedOrder(TForm1& form, form::MessageService& messages, const QStringList& files, int elsewhere,
                      const QString& text);

} // namespace app
