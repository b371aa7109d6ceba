#include "app/qtmessageservice.h"

#include "app/noticebox.h"

namespace app {

void QtMessageService::showMessage(std::string_view text)
{
    NoticeBox box(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), m_window);
    box.exec();
}

} // namespace app
