// The shop's address in the hint beside "Bestellcode Kopieren": the code is copied as by the
// button, then handed to the mail program as a new e-mail to the order mailbox.

#include "form/tform1.h"
#include "links/mailto.h"
#include "order/ordercode.h"

#include <string>

void TForm1::Label23Click(Control* /*Sender*/)
{
    order::assemble(*this);
    const std::string code = Memo8.text();
    // The clipboard keeps the code in case the mail program drops or cuts the body.
    const bool copied = m_platform.clipboard.copyText(code);
    Memo8.setText(Memo9.text());

    // No confirmation when the mail opens: the new e-mail shows the code, and a box would stand
    // between the customer and it.
    if (m_platform.browser.openUrl(links::orderMailUrl(code)))
        return;
    const std::string mailbox(links::orderMailbox());
    if (copied)
        ShowMessage("Das E-Mail-Programm konnte nicht geöffnet werden. Der Bestellcode liegt in der "
                    "Zwischenablage; bitte in eine E-Mail an " +
                    mailbox + " einfügen und abschicken.");
    else
        ShowMessage("Das E-Mail-Programm konnte nicht geöffnet werden, und der Bestellcode konnte nicht in "
                    "die Zwischenablage kopiert werden. Bitte erneut versuchen.");
}
