#include "app/orderopening.h"

#include "form/platform.h"
#include "form/tform1.h"
#ifdef _WIN32
#include "reader/mime/linkeddecoder.h"
#else
#include "reader/mime/loadeddecoder.h"
#include "reader/run/loadedscanner.h"
#endif
#include "reader/run/openorder.h"

#include <QCoreApplication>
#include <QFile>

namespace app {

namespace {

std::string toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A file's name as the reader takes it: in the system's encoding; on Windows in UTF-8, which the
// reader opens by its UTF-16 name.
std::string localName(const QString& path)
{
#ifdef Q_OS_WIN
    const QByteArray local = path.toUtf8();
#else
    const QByteArray local = QFile::encodeName(path);
#endif
    return std::string(local.constData(), static_cast<std::size_t>(local.size()));
}

#ifdef _WIN32
// On Windows the program links GMime and what it needs, whose DLLs lie beside it for bestellcode
// anyway; it has no scanner for order sheets there.
std::unique_ptr<reader::MimeDecoder> mailDecoder()
{
    return reader::makeMimeDecoder();
}

reader::CodeScanner sheetScanner()
{
    return {};
}
#else
std::vector<std::string> modulePaths()
{
    return reader::mailModulePaths(localName(QCoreApplication::applicationDirPath()));
}

// GMime and what it needs are loaded only now that an order is opened, not at every start; zbar
// and poppler only for an order sheet.
std::unique_ptr<reader::MimeDecoder> mailDecoder()
{
    return reader::makeLoadedDecoder(modulePaths());
}

reader::CodeScanner sheetScanner()
{
    return reader::makeLoadedScanner(modulePaths());
}
#endif

} // namespace

std::string openOrderFile(TForm1& form, const QString& path)
{
    // The file is opened by its name in the system's encoding; the messages show it in UTF-8.
    return reader::openOrder(form, reader::orderInFile(localName(path), mailDecoder(), sheetScanner()));
}

void openDroppedOrder(TForm1& form, form::MessageService& messages, const QStringList& files, int elsewhere,
                      const QString& text)
{
    std::string message;
    if (files.size() + elsewhere > 1)
        message = "Bitte nur eine Datei auf einmal ablegen; geöffnet wird die Bestellung aus einer Datei.";
    else if (elsewhere > 0)
        message = "Geöffnet werden nur Dateien auf diesem Rechner. Bitte die E-Mail oder die Datei erst "
                  "speichern und dann hier ablegen.";
    else if (!files.isEmpty())
        message = openOrderFile(form, files.front());
    else
        message = reader::openOrder(form, reader::orderInText(toUtf8(text), mailDecoder()));
    if (!message.empty())
        messages.showMessage(message);
}

} // namespace app
