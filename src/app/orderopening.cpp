#include "app/orderopening.h"

#include "form/platform.h"
#include "form/tform1.h"
#include "reader/openorder.h"

#include <QFile>

namespace app {

namespace {

std::string toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::string openOrderFile(TForm1& form, const QString& path)
{
    // The file is opened by its name in the system's encoding; the messages show it in UTF-8.
    // On Windows the reader takes UTF-8 and opens the file by its UTF-16 name.
#ifdef Q_OS_WIN
    const QByteArray local = path.toUtf8();
#else
    const QByteArray local = QFile::encodeName(path);
#endif
    reader::OrderToOpen found =
        reader::orderInFile(std::string(local.constData(), static_cast<std::size_t>(local.size())));
    return reader::openOrder(form, found);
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
        message = reader::openOrder(form, reader::orderInText(toUtf8(text)));
    if (!message.empty())
        messages.showMessage(message);
}

} // namespace app
