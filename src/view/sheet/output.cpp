/*
 * Both outputs paint the same sheet with SheetPainter on an A4 portrait page without margins, and
 * they report failure as a German message rather than a status code. The PDF is written through a
 * QSaveFile. Its writer and painter must be finished before commit, so the file holds the whole
 * document.
 */
#include "view/sheet/output.h"

#include "view/sheet/painter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace view {

namespace {

const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));

} // namespace

QString printSheet(QPrinter& printer, const sheet::Sheet& sheet)
{
    // Full page with zero margins lets SheetPainter's page coordinates span the whole sheet of
    // paper.
    printer.setFullPage(true);
    printer.setPageLayout(kA4);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Der Auftragsbogen konnte nicht gedruckt werden: Der Drucker ist nicht bereit "
                              "oder die Ausgabe kann nicht geschrieben werden.");
    SheetPainter::paint(painter, sheet);
    if (!painter.end())
        return QStringLiteral("Der Auftragsbogen konnte nicht vollständig gedruckt werden.");
    return {};
}

QString saveSheetPdf(const sheet::Sheet& sheet, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden (%2). Bitte einen anderen Ort "
                              "wählen; die Bestellung bleibt im Fenster erhalten.")
            .arg(path, file.errorString());
    {
        // The inner scope ends the writer's life before commit, so the PDF is complete in the file
        // by then.
        QPdfWriter writer(&file);
        writer.setPageLayout(kA4);
        // 600 dots per inch; SheetPainter scales its page to whatever size the device reports.
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Auftragsbogen Tachoumbau"));
        writer.setCreator(QStringLiteral("Tachoumbau"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Drops the partial file, leaving whatever was already at the path as it was.
            file.cancelWriting();
            return QStringLiteral("Der Auftragsbogen konnte nicht als PDF angelegt werden.");
        }
        SheetPainter::paint(painter, sheet);
        painter.end();
    }
    if (!file.commit())
        return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden (%2). Bitte einen anderen Ort "
                              "wählen; die Bestellung bleibt im Fenster erhalten.")
            .arg(path, file.errorString());
    return {};
}

} // namespace view
