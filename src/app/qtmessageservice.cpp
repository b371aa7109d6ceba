/*
 * Shows each notice in a modal NoticeBox over the set window and returns once it closes.
 */
#include "app/qtmessageservice.h"

#include "app/noticebox.h"
#include "view/utils/textposition.h"

namespace app {

void QtMessageService::showMessage(std::string_view text)
{
    NoticeBox box(view::textposition::fromUtf8(text), m_window);
    box.exec();
}

} // namespace app
