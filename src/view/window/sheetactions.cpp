/*
 * Builds the order sheet and prints it or saves it as a PDF, with the print dialog, file dialog
 * and warning box held in replaceable function members that the constructor fills. Each action
 * first settles the order so the sheet matches the model, then asks for a target. Any failure text
 * the output returns is reported; an empty text means success.
 */
#include "view/window/sheetactions.h"

#include "form/tform1.h"
#include "order/settle.h"
#include "view/sheet/output.h"
#include "view/utils/textposition.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace view {

namespace {

// Gives today's date in the sheet's own form; both the sheet and the suggested file name take it.
sheet::Date today()
{
    const QDate date = QDate::currentDate();
    return {date.year(), date.month(), date.day()};
}

} // namespace

SheetActions::SheetActions(TForm1& model, QWidget& orderWindow) : m_model(model), m_orderWindow(orderWindow)
{
    choosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &m_orderWindow);
        dialog.setWindowTitle(QStringLiteral("Auftragsbogen drucken"));
        // The sheet is one page; without this Windows' dialog offers pages 0 to 1.
        dialog.setMinMax(1, 1);
        return dialog.exec() == QDialog::Accepted;
    };
    choosePdfPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(&m_orderWindow, QStringLiteral("Auftragsbogen als PDF speichern"),
                                            suggested, QStringLiteral("PDF-Dateien (*.pdf)"));
    };
    report = [this](const QString& message) {
        QMessageBox::warning(&m_orderWindow, QStringLiteral("Auftragsbogen"), message);
    };
    bindKeys();
}

sheet::Sheet SheetActions::currentSheet()
{
    // settle is handed a way to tick Timer1, so the price pass can run now rather than wait for
    // the timer.
    order::settle(m_model, [this] { m_model.Timer1.tick(); });
    return sheet::sheetOf(m_model, today());
}

QString SheetActions::suggestedPath() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the platform gives no documents location.
    if (folder.isEmpty())
        folder = QDir::homePath();
    const std::string name = sheet::fileNameOf(m_model.Edit2.text(), today());
    return QDir(folder).filePath(textposition::fromUtf8(name));
}

void SheetActions::print()
{
    // The sheet is built before the dialog opens, so it shows the order as it stood at the key
    // press.
    const sheet::Sheet sheet = currentSheet();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Auftragsbogen Tachoumbau"));
    if (!choosePrinter(printer))
        return;
    if (const QString failure = printSheet(printer, sheet); !failure.isEmpty())
        report(failure);
}

void SheetActions::saveAsPdf()
{
    const sheet::Sheet sheet = currentSheet();
    const QString path = choosePdfPath(suggestedPath());
    // An empty path means the dialog was cancelled, so nothing is saved or reported.
    if (path.isEmpty())
        return;
    if (const QString failure = saveSheetPdf(sheet, path); !failure.isEmpty())
        report(failure);
}

} // namespace view
