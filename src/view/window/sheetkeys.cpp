#include "view/window/sheetactions.h"

#include <QShortcut>
#include <QWidget>

namespace view {

void SheetActions::bindKeys()
{
    // The keys have no control of their own on the designed window; a screen reader tells them.
    m_orderWindow.setAccessibleDescription(
        QStringLiteral("Strg+P druckt den Auftragsbogen für das Paket, Strg+S speichert ihn als PDF, F2 "
                       "zeigt das Bild des Tachos."));
    auto* printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &m_orderWindow);
    connect(printKey, &QShortcut::activated, this, &SheetActions::print);
    auto* saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &m_orderWindow);
    connect(saveKey, &QShortcut::activated, this, &SheetActions::saveAsPdf);
}

} // namespace view
