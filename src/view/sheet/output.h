#pragma once

// The order sheet put on paper or into a PDF file. A file is written beside its place and put
// there only when it is whole, so a refused or failed write leaves an older file as it was.

#include "sheet/sheet.h"

#include <QString>

class QPrinter;

namespace view {

// Each returns an empty text on success, else what went wrong in German, for the customer.
QString printSheet(QPrinter& printer, const sheet::Sheet& sheet);
QString saveSheetPdf(const sheet::Sheet& sheet, const QString& path);

} // namespace view
