// TForm1 made whole: its controls built from the window description, then each handler the
// description names bound to its control's event. This is the one place above the handlers of
// every layer; the layers below it link without the ones above them.

#include "form/tform1.h"

#include "form/windowdescription.h"
#include "links/handlers.h"
#include "logic/handlers.h"
#include "order/handlers.h"

#include <span>

namespace {

using Handler = void (TForm1::*)(form::Control*);
using Handlers = std::span<const TForm1::NamedHandler>;

Handler findHandler(std::string_view name)
{
    for (const Handlers layer :
         {Handlers(logic::kHandlers), Handlers(order::kHandlers), Handlers(links::kHandlers)}) {
        for (const TForm1::NamedHandler& handler : layer) {
            if (handler.name == name)
                return handler.method;
        }
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(form::Platform& platform) : m_platform(platform)
{
    build();
    for (const form::ControlDescription& d : form::controls()) {
        const Handler handler = findHandler(d.event);
        form::Event* event = findControl(d.name)->event();
        if (handler && event)
            *event = [this, handler](Control* sender) { (this->*handler)(sender); };
    }
    m_platform.ticker.start(Timer1.interval(), [this] { Timer1.tick(); });
}
