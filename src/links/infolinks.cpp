/*
 * Turns an info link's label into a page address. It joins the shop's base address with the path
 * from kInfoLinks and asks the platform's browser to open it. A message appears when the browser
 * reports failure.
 */
#include "links/infolinks.h"

#include "shopsettings.h"

#include <algorithm>

namespace links {

std::string_view baseAddress()
{
    return TACHO_INFO_BASE_URL;
}

const InfoLink* findInfoLink(std::string_view label)
{
    const auto it = std::find_if(kInfoLinks.begin(), kInfoLinks.end(),
                                 [label](const InfoLink& link) { return link.label == label; });
    return it == kInfoLinks.end() ? nullptr : &*it;
}

} // namespace links

// Precondition: the label's name must have an entry in kInfoLinks, because the lookup result is
// used without a check. Only the nine handlers below call this.
void TForm1::openInfoPage(const form::Label& label)
{
    const links::InfoLink* link = links::findInfoLink(label.name());
    // The address is the base address followed directly by the path; each path begins with "/".
    std::string address(links::baseAddress());
    address += link->path;
    if (!m_platform.browser.openUrl(address))
        ShowMessage("Internetseite konnte nicht geöffnet werden!");
}

// Each handler ignores its sender and passes its own label, so the page depends only on which
// handler the description binds.
void TForm1::Label6Click(Control* /*Sender*/)
{
    openInfoPage(Label6);
}
void TForm1::Label24Click(Control* /*Sender*/)
{
    openInfoPage(Label24);
}
void TForm1::Label11Click(Control* /*Sender*/)
{
    openInfoPage(Label11);
}
void TForm1::Label12Click(Control* /*Sender*/)
{
    openInfoPage(Label12);
}
void TForm1::Label9Click(Control* /*Sender*/)
{
    openInfoPage(Label9);
}
void TForm1::Label30Click(Control* /*Sender*/)
{
    openInfoPage(Label30);
}
void TForm1::Label31Click(Control* /*Sender*/)
{
    openInfoPage(Label31);
}
void TForm1::Label32Click(Control* /*Sender*/)
{
    openInfoPage(Label32);
}
void TForm1::Label33Click(Control* /*Sender*/)
{
    openInfoPage(Label33);
}
