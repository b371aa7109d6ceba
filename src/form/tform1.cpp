#include "tform1.h"

#include "windowdescription.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

using Handler = void (TForm1::*)(form::Control*);

// The handler names the window description may bind, and the methods they stand for.
const std::pair<std::string_view, Handler> kHandlers[] = {
    {"FormActivate", &TForm1::FormActivate},
    {"Timer1Timer", &TForm1::Timer1Timer},
    {"ComboBox1Change", &TForm1::ComboBox1Change},
    {"ComboBox3Change", &TForm1::ComboBox3Change},
    {"ComboBox5Change", &TForm1::ComboBox5Change},
    {"CheckBox2Click", &TForm1::CheckBox2Click},
    {"CheckBox3Click", &TForm1::CheckBox3Click},
    {"CheckBox4Click", &TForm1::CheckBox4Click},
    {"CheckBox6Click", &TForm1::CheckBox6Click},
    {"RadioButton3Click", &TForm1::RadioButton3Click},
    {"RadioButton4Click", &TForm1::RadioButton4Click},
    {"Button1Click", &TForm1::Button1Click},
    {"Label23Click", &TForm1::Label23Click},
    {"Label6Click", &TForm1::Label6Click},
    {"Label24Click", &TForm1::Label24Click},
    {"Label11Click", &TForm1::Label11Click},
    {"Label12Click", &TForm1::Label12Click},
    {"Label9Click", &TForm1::Label9Click},
    {"Label30Click", &TForm1::Label30Click},
    {"Label31Click", &TForm1::Label31Click},
    {"Label32Click", &TForm1::Label32Click},
    {"Label33Click", &TForm1::Label33Click},
};

Handler findHandler(std::string_view name)
{
    const auto it = std::find_if(std::begin(kHandlers), std::end(kHandlers),
                                 [name](const auto& h) { return h.first == name; });
    return it == std::end(kHandlers) ? nullptr : it->second;
}

std::string memoText(const std::vector<std::string_view>& lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += form::Memo::kLineBreak;
    }
    return text;
}

void applyDesignedState(form::Control& control, const form::ControlDescription& d)
{
    using form::Kind;
    control.setEnabled(d.enabled);
    control.setVisible(d.visible);
    switch (d.kind) {
    case Kind::Timer:
        static_cast<form::Timer&>(control).setInterval(d.interval);
        break;
    case Kind::PageControl:
        break;
    case Kind::TabSheet:
        static_cast<form::TabSheet&>(control).setCaption(d.caption);
        break;
    case Kind::GroupBox:
        static_cast<form::GroupBox&>(control).setCaption(d.caption);
        break;
    case Kind::Label:
        static_cast<form::Label&>(control).setCaption(d.caption);
        break;
    case Kind::Button:
        static_cast<form::Button&>(control).setCaption(d.caption);
        break;
    case Kind::CheckBox:
        static_cast<form::CheckBox&>(control).setChecked(d.checked);
        break;
    case Kind::RadioButton:
        static_cast<form::RadioButton&>(control).setChecked(d.checked);
        break;
    case Kind::ComboBox:
        static_cast<form::ComboBox&>(control).reset({d.items.begin(), d.items.end()}, d.itemIndex);
        break;
    case Kind::Edit: {
        auto& edit = static_cast<form::Edit&>(control);
        edit.setMaxLength(static_cast<std::size_t>(d.maxLength));
        edit.setRejectsCommas(d.rejectsCommas);
        edit.setText({});
        break;
    }
    case Kind::Memo:
        static_cast<form::Memo&>(control).setText(memoText(d.items));
        break;
    }
}

} // namespace

TForm1::TForm1(form::Platform& platform) : m_platform(platform)
{
    build();
    bindHandlers();
    m_platform.ticker.start(Timer1.interval(), [this] { Timer1.tick(); });
}

form::Control* TForm1::findControl(std::string_view name) const
{
#define TACHO_FIND_CONTROL(kind, member)                                                                     \
    if (name == #member)                                                                                     \
        return const_cast<form::kind*>(&member);
    TACHO_FORM1_CONTROLS(TACHO_FIND_CONTROL)
#undef TACHO_FIND_CONTROL
    return nullptr;
}

void TForm1::setListener(form::ChangeListener* listener)
{
#define TACHO_SET_LISTENER(kind, member) member.setListener(listener);
    TACHO_FORM1_CONTROLS(TACHO_SET_LISTENER)
#undef TACHO_SET_LISTENER
}

void TForm1::build()
{
    for (const form::ControlDescription& d : form::controls()) {
        Control* control = findControl(d.name);
        control->setParent(findControl(d.parent));
        applyDesignedState(*control, d);
    }
    PageControl1.setActivePage(static_cast<form::TabSheet*>(findControl(form::window().activePage)));
}

void TForm1::restoreDesignedState()
{
    // As while the description is read, no handler runs: a tick written back must not cascade.
    std::vector<std::pair<form::Event*, form::Event>> held;
    for (const form::ControlDescription& d : form::controls()) {
        Control* control = findControl(d.name);
        form::Event* event = nullptr;
        if (auto* check = dynamic_cast<form::CheckBox*>(control))
            event = &check->OnClick;
        else if (auto* radio = dynamic_cast<form::RadioButton*>(control))
            event = &radio->OnClick;
        if (event)
            held.emplace_back(event, std::exchange(*event, nullptr));
    }
    using form::Kind;
    for (const form::ControlDescription& d : form::controls()) {
        // The pages, the data lists and the labels belong to the window, not to an order; the
        // price pass keeps the price and the warning lines.
        if (d.kind == Kind::CheckBox || d.kind == Kind::RadioButton || d.kind == Kind::ComboBox ||
            d.kind == Kind::Edit || d.kind == Kind::GroupBox || d.kind == Kind::Button)
            applyDesignedState(*findControl(d.name), d);
    }
    for (auto& [event, handler] : held)
        *event = std::move(handler);
}

void TForm1::bindHandlers()
{
    for (const form::ControlDescription& d : form::controls()) {
        const Handler handler = findHandler(d.event);
        if (!handler)
            continue;
        form::Event event = [this, handler](Control* sender) { (this->*handler)(sender); };
        Control* control = findControl(d.name);
        if (auto* c = dynamic_cast<form::CheckBox*>(control))
            c->OnClick = std::move(event);
        else if (auto* r = dynamic_cast<form::RadioButton*>(control))
            r->OnClick = std::move(event);
        else if (auto* l = dynamic_cast<form::Label*>(control))
            l->OnClick = std::move(event);
        else if (auto* b = dynamic_cast<form::Button*>(control))
            b->OnClick = std::move(event);
        else if (auto* cb = dynamic_cast<form::ComboBox*>(control))
            cb->OnChange = std::move(event);
        else if (auto* t = dynamic_cast<form::Timer*>(control))
            t->OnTimer = std::move(event);
    }
}

void TForm1::FormActivate(Control* /*Sender*/) { TabSheet4.setTabVisible(false); }

void TForm1::ShowMessage(std::string_view text)
{
    if (!m_noticesHeld)
        m_platform.messages.showMessage(text);
}
