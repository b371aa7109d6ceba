// "Bestellcode Kopieren": the order code is assembled in the scratch memo, copied, and the memo reset.

#include "form/tform1.h"
#include "order/ordercode.h"

namespace {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t pos = text.find(from); pos != std::string_view::npos; pos = text.find(from, start)) {
        result.append(text, start, pos - start).append(to);
        start = pos + from.size();
    }
    return result.append(text, start);
}

} // namespace

void TForm1::assembleOrderCode()
{
    for (std::size_t position = 0; position < order::kPositions.size(); ++position)
        Memo8.setLine(position, order::valueAt(*this, position));
    Memo8.setText(replaceAll(Memo8.text(), form::Memo::kLineBreak, order::kSeparator));
    Memo8.insertLine(0, order::kHeader);
}

void TForm1::Button1Click(Control* /*Sender*/)
{
    assembleOrderCode();

    // Reporting success for a copy that did not happen would lose the order without a trace.
    if (m_platform.clipboard.copyText(Memo8.text()))
        ShowMessage("Der Bestellcode wurde in die Zwischenablage Kopiert. Bitte in eine "
                    "E-Mail mit Bearbeiten/Einfügen einfügen.");
    else
        ShowMessage(
            "Der Bestellcode konnte nicht in die Zwischenablage kopiert werden. Bitte erneut versuchen.");
    Memo8.setText(Memo9.text());
}
