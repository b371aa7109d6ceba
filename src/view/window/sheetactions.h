#pragma once

// The order sheet from the window: Ctrl+P prints it through the system's print dialog, Ctrl+S
// saves it as a PDF file chosen in a file dialog; the preview window offers both as buttons.
// Before either, the price pass catches up, so the sheet shows the order the clipboard would
// receive at that moment. Nothing of the order window moves for them.

#include "sheet/sheet.h"

#include <QObject>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class TForm1;

namespace view {

class SheetActions : public QObject {
    Q_OBJECT
public:
    SheetActions(TForm1& model, QWidget& orderWindow);

    // The sheet of the order as it stands once the price pass has caught up.
    sheet::Sheet currentSheet();
    // "Tachoumbau-Mustermann-2026-12-17.pdf" in the documents folder.
    QString suggestedPath() const;

    void print();
    void saveAsPdf();

    // The dialogs and the message box, replaced by tests. A chooser returns false (or an empty
    // path) when the customer cancels.
    std::function<bool(QPrinter&)> choosePrinter;
    std::function<QString(const QString& suggested)> choosePdfPath;
    std::function<void(const QString& message)> report;

private:
    // Ctrl+P and Ctrl+S on the order window, and the window's description that names them: the
    // same whether the build prints or not.
    void bindKeys();

    TForm1& m_model;
    QWidget& m_orderWindow;
};

} // namespace view
