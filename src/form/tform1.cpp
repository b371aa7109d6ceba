#include "form/tform1.h"

#include "form/windowdescription.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using Handler = void (TForm1::*)(form::Control*);

// The handler names the window description may bind, and the methods they stand for.
const std::pair<std::string_view, Handler> kHandlers[] = {
    {"FormActivate", &TForm1::FormActivate},           {"Timer1Timer", &TForm1::Timer1Timer},
    {"ComboBox1Change", &TForm1::ComboBox1Change},     {"ComboBox3Change", &TForm1::ComboBox3Change},
    {"ComboBox5Change", &TForm1::ComboBox5Change},     {"CheckBox2Click", &TForm1::CheckBox2Click},
    {"CheckBox3Click", &TForm1::CheckBox3Click},       {"CheckBox4Click", &TForm1::CheckBox4Click},
    {"CheckBox6Click", &TForm1::CheckBox6Click},       {"RadioButton3Click", &TForm1::RadioButton3Click},
    {"RadioButton4Click", &TForm1::RadioButton4Click}, {"Button1Click", &TForm1::Button1Click},
    {"Label23Click", &TForm1::Label23Click},           {"Label6Click", &TForm1::Label6Click},
    {"Label24Click", &TForm1::Label24Click},           {"Label11Click", &TForm1::Label11Click},
    {"Label12Click", &TForm1::Label12Click},           {"Label9Click", &TForm1::Label9Click},
    {"Label30Click", &TForm1::Label30Click},           {"Label31Click", &TForm1::Label31Click},
    {"Label32Click", &TForm1::Label32Click},           {"Label33Click", &TForm1::Label33Click},
};

Handler findHandler(std::string_view name)
{
    const auto it = std::find_if(std::begin(kHandlers), std::end(kHandlers),
                                 [name](const auto& h) { return h.first == name; });
    return it == std::end(kHandlers) ? nullptr : it->second;
}

} // namespace

TForm1::TForm1(form::Platform& platform) : m_platform(platform)
{
    build();
    bindHandlers();
#define TACHO_LISTEN(kind, member) member.setListener(&m_listeners);
    TACHO_FORM1_CONTROLS(TACHO_LISTEN)
#undef TACHO_LISTEN
    m_platform.ticker.start(Timer1.interval(), [this] { Timer1.tick(); });
}

void TForm1::setListener(form::ChangeListener* listener)
{
    m_listeners.clear();
    if (listener)
        m_listeners.add(*listener);
}

void TForm1::build()
{
    for (const form::ControlDescription& d : form::controls()) {
        Control* control = findControl(d.name);
        control->setParent(findControl(d.parent));
        control->load(d);
    }
    PageControl1.setActivePage(find<form::TabSheet>(form::window().activePage));
}

void TForm1::restoreDesignedState()
{
    using form::Kind;
    for (const form::ControlDescription& d : form::controls()) {
        // The pages, the data lists and the labels belong to the window, not to an order; the
        // price pass keeps the price and the warning lines. Loading raises no handler, so a tick
        // written back does not cascade.
        if (d.kind == Kind::CheckBox || d.kind == Kind::RadioButton || d.kind == Kind::ComboBox ||
            d.kind == Kind::Edit || d.kind == Kind::GroupBox || d.kind == Kind::Button)
            findControl(d.name)->load(d);
    }
}

void TForm1::bindHandlers()
{
    for (const form::ControlDescription& d : form::controls()) {
        const Handler handler = findHandler(d.event);
        form::Event* event = findControl(d.name)->event();
        if (handler && event)
            *event = [this, handler](Control* sender) { (this->*handler)(sender); };
    }
}

void TForm1::FormActivate(Control* /*Sender*/)
{
    TabSheet4.setTabVisible(false);
}

void TForm1::ShowMessage(std::string_view text)
{
    if (!m_noticesHeld)
        m_platform.messages.showMessage(text);
}
