// The order sheet where the build has no print support: the keys and buttons are there, and say
// why nothing is printed, rather than doing nothing.

#include "view/window/sheetactions.h"

#include "form/tform1.h"
#include "order/settle.h"

#include <QMessageBox>

namespace view {

namespace {

const QString kUnavailable = QStringLiteral(
    "Diese Ausgabe des Programms kann den Auftragsbogen nicht drucken oder als PDF speichern. Bitte den "
    "Bestellcode kopieren und per E-Mail schicken.");

} // namespace

SheetActions::SheetActions(TForm1& model, QWidget& orderWindow) : m_model(model), m_orderWindow(orderWindow)
{
    choosePrinter = [](QPrinter&) { return false; };
    choosePdfPath = [](const QString&) { return QString(); };
    report = [this](const QString& message) {
        QMessageBox::information(&m_orderWindow, QStringLiteral("Auftragsbogen"), message);
    };
    bindKeys();
}

sheet::Sheet SheetActions::currentSheet()
{
    order::settle(m_model, [this] { m_model.Timer1.tick(); });
    return {};
}

QString SheetActions::suggestedPath() const
{
    return {};
}

void SheetActions::print()
{
    report(kUnavailable);
}

void SheetActions::saveAsPdf()
{
    report(kUnavailable);
}

} // namespace view
