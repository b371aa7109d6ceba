// "Bestellcode Kopieren": the order code is assembled in the scratch memo, copied, and the memo reset.

#include "form/tform1.h"
#include "order/ordercode.h"

void TForm1::Button1Click(Control* /*Sender*/)
{
    order::assemble(*this);

    // Reporting success for a copy that did not happen would lose the order without a trace.
    if (m_platform.clipboard.copyText(Memo8.text()))
        ShowMessage("Der Bestellcode wurde in die Zwischenablage Kopiert. Bitte in eine "
                    "E-Mail mit Bearbeiten/Einfügen einfügen.");
    else
        ShowMessage(
            "Der Bestellcode konnte nicht in die Zwischenablage kopiert werden. Bitte erneut versuchen.");
    Memo8.setText(Memo9.text());
}
