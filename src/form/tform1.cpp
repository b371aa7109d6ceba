#include "form/tform1.h"

#include "form/windowdescription.h"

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
#define TACHO_LISTEN(kind, member) member.setListener(&m_listeners);
    TACHO_FORM1_CONTROLS(TACHO_LISTEN)
#undef TACHO_LISTEN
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

void TForm1::FormActivate(Control* /*Sender*/)
{
    TabSheet4.setTabVisible(false);
}

void TForm1::ShowMessage(std::string_view text)
{
    if (!m_noticesHeld)
        m_platform.messages.showMessage(text);
}
