/*
 * Lays out the order sheet from top to bottom in page units of tenths of a millimetre.
 * SheetPainter::paint scales the painter to the device. Each block function then paints at the
 * current depth and returns the depth below it, plus a gap, for the next block. Page wraps and
 * clips text and returns the height it used, which is what lets blocks follow one another. The
 * closing instruction sits at the foot of the page unless the blocks reach lower.
 */
#include "view/sheet/painter.h"

#include "view/preview/layout.h"
#include "view/preview/painter.h"
#include "view/sheet/qrcode.h"
#include "view/utils/textposition.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace view {

namespace {

using textposition::fromUtf8;

// Margins of 18 mm on each side; on the 2100-unit page this gives kRight = 1920 and a column 1740
// units wide.
constexpr double kMargin = 180;
constexpr double kRight = SheetPainter::kPageWidth - kMargin;
constexpr double kWidth = kRight - kMargin;
constexpr double kGap = 40;
constexpr double kQrSide = 440;
const QColor kInk(20, 20, 20);
const QColor kQuiet(90, 90, 90);
// Open choices stand out, also on a black-and-white print, by their words and their slant.
const QColor kOpenInk(170, 70, 0);

QFont sized(double height, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Heights are in page units, truncated to whole units; the painter's scale turns them into
    // device size.
    font.setPixelSize(static_cast<int>(height));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont fixedWidth(double height)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(static_cast<int>(height));
    return font;
}

class Page {
public:
    explicit Page(QPainter& painter) : m_painter(painter) {}

    // Writes `text` wrapped into the column from `left`, `width` wide, from `top`, no deeper than
    // `most`; returns the depth it took.
    double text(const QString& text, const QFont& font, double left, double top, double width,
                const QColor& ink = kInk, double most = 1e9, int align = Qt::AlignLeft)
    {
        m_painter.setFont(font);
        m_painter.setPen(ink);
        const int flags = align | Qt::AlignTop | Qt::TextWordWrap;
        // The text is measured in a column 1e6 deep, so its own wrapped height is found before any
        // cut.
        QRectF needed = m_painter.boundingRect(QRectF(left, top, width, 1e6), flags, text);
        const double height = std::min(needed.height(), most);
        m_painter.save();
        // What would go deeper than `most` is cut off, never drawn over the next block.
        m_painter.setClipRect(QRectF(left, top, width, height));
        // The rectangle is one unit deeper than the clip; the clip alone bounds what shows.
        m_painter.drawText(QRectF(left, top, width, height + 1), flags, text);
        m_painter.restore();
        return height;
    }

    QPainter& painter() { return m_painter; }

private:
    QPainter& m_painter;
};

void paintQr(QPainter& painter, const QRectF& box, const std::optional<QrModules>& modules)
{
    if (!modules)
        return;
    // Four modules of quiet zone on every side, as readers expect.
    const double module = box.width() / (modules->size + 8);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setBrush(Qt::black);
    for (int y = 0; y < modules->size; ++y) {
        for (int x = 0; x < modules->size; ++x) {
            if (modules->at(x, y))
                painter.drawRect(QRectF(box.left() + (x + 4) * module, box.top() + (y + 4) * module,
                                        module + 0.01, module + 0.01));
        }
    }
    painter.restore();
}

double paintHead(Page& page, const sheet::Sheet& sheet, double y)
{
    // The title takes the left 70 % of the column, and the date takes the rest, right-aligned and
    // 20 units lower. Only the title's height advances y.
    const double title = page.text(QStringLiteral("Auftragsbogen – ") + fromUtf8(sheet.shop), sized(62, true),
                                   kMargin, y, kWidth * 0.7);
    page.text(QStringLiteral("Datum: ") + fromUtf8(sheet.date), sized(34), kMargin + kWidth * 0.7, y + 20,
              kWidth * 0.3, kInk, 1e9, Qt::AlignRight);
    y += title + 10;
    y += page.text(QStringLiteral("Bestellungen per E-Mail an: ") + fromUtf8(sheet.mailbox), sized(34),
                   kMargin, y, kWidth);
    page.painter().setPen(QPen(kQuiet, 3));
    // The rule sits 20 units below the mailbox line, and the next block starts 30 units below the
    // rule.
    page.painter().drawLine(QPointF(kMargin, y + 20), QPointF(kRight, y + 20));
    return y + 50;
}

double paintAddressAndCode(Page& page, const sheet::Sheet& sheet, double y)
{
    // The address column is 1740 − 440 − 80 = 1220 units wide, which leaves the QR box at the
    // right edge.
    const double column = kWidth - kQrSide - 2 * kGap;
    double left = y;
    left += page.text(QStringLiteral("Absender (Kunde)"), sized(34, true), kMargin, left, column);
    left += 10;
    if (sheet.address.empty()) {
        left +=
            page.text(fromUtf8(sheet::kNoAddress), sized(40, false, true), kMargin, left, column, kOpenInk);
    } else {
        QStringList lines;
        for (const std::string& line : sheet.address)
            lines << fromUtf8(line);
        left +=
            page.text(lines.join(QLatin1Char('\n')), sized(40), kMargin, left, column, kInk, kQrSide - 60);
    }

    const QRectF qr(kRight - kQrSide, y, kQrSide, kQrSide);
    // The code's bytes go to the encoder unchanged. If no modules come back, nothing is drawn in
    // the box, and a note in the open ink replaces the caption.
    const std::optional<QrModules> modules = qrCodeOf(sheet.code.c_str());
    paintQr(page.painter(), qr, modules);
    double right = y + kQrSide + 8;
    right += page.text(modules ? QStringLiteral("Bestellcode als QR-Code")
                               : QStringLiteral("Der Bestellcode ist zu lang für einen QR-Code."),
                       sized(26), qr.left() - 100, right, kQrSide + 100, modules ? kQuiet : kOpenInk, 1e9,
                       Qt::AlignRight);
    // The block ends below whichever side reaches deeper.
    return std::max(left, right) + kGap;
}

double paintPicture(Page& page, const sheet::Sheet& sheet, double y)
{
    // The picture is 1150 units wide, at the canvas proportions. Its words fill the column to its
    // right, from 180 + 1150 + 40 = 1370 to 1920, which is 550 units.
    const double width = 1150;
    const double height = width * PreviewLayout::kCanvas.height() / PreviewLayout::kCanvas.width();
    PreviewPainter::paint(page.painter(), QRectF(kMargin, y, width, height), sheet.drawing);
    const double left = kMargin + width + kGap;
    double words = y;
    words +=
        page.text(fromUtf8(sheet.pictureWords) + QLatin1Char('.'), sized(28), left, words, kRight - left);
    if (!sheet.openWords.empty())
        words += 20 + page.text(fromUtf8(sheet.openWords) + QLatin1Char('.'), sized(28, false, true), left,
                                words + 20, kRight - left, kOpenInk);
    return std::max(y + height, words) + kGap;
}

double paintSection(Page& page, const sheet::Section& section, double left, double y, double width)
{
    y += page.text(fromUtf8(section.title), sized(30, true), left, y, width);
    for (const sheet::Line& line : section.lines) {
        QString text = fromUtf8(line.caption);
        if (!line.value.empty())
            text += QStringLiteral(": ") + fromUtf8(line.value);
        y += page.text(text, sized(28, false, line.open), left + 20, y, width - 20,
                       line.open ? kOpenInk : kInk);
    }
    return y + 16;
}

double paintOrder(Page& page, const sheet::Sheet& sheet, double y)
{
    y += page.text(QStringLiteral("Bestellung: ") + fromUtf8(sheet.orderKind), sized(36, true), kMargin, y,
                   kWidth);
    if (sheet.anyOpen)
        y += page.text(
            QStringLiteral("Noch offene Auswahl ist markiert; bitte im Programm wählen und den Bogen "
                           "neu drucken."),
            sized(28, false, true), kMargin, y, kWidth, kOpenInk);
    y += 12;
    // Two columns: the instrument and its dials on the left, the conversion on the right.
    const double column = (kWidth - kGap) / 2;
    double left = y;
    double right = y;
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        // The first two sections go in the left column and any others in the right; each column
        // keeps its own depth.
        if (i < 2)
            left = paintSection(page, sheet.sections[i], kMargin, left, column);
        else
            right = paintSection(page, sheet.sections[i], kMargin + column + kGap, right, column);
    }
    return std::max(left, right) + 10;
}

double paintPrices(Page& page, const sheet::Sheet& sheet, double y)
{
    // Captions take 900 units, and amounts take the 300 units to their right, right-aligned. Each
    // row advances by the caption's height only.
    const double amounts = 300;
    const double captions = 900;
    y += page.text(QStringLiteral("Umbaukosten"), sized(30, true), kMargin, y, captions);
    for (const logic::PriceItem& item : sheet.prices) {
        const double h = page.text(fromUtf8(item.caption), sized(28), kMargin + 20, y, captions - 20);
        page.text(QString::number(item.amount) + QStringLiteral(" €"), sized(28), kMargin + captions, y,
                  amounts, kInk, 1e9, Qt::AlignRight);
        y += h;
    }
    page.painter().setPen(QPen(kInk, 2));
    page.painter().drawLine(QPointF(kMargin + 20, y + 4), QPointF(kMargin + captions + amounts, y + 4));
    y += 8;
    const double h = page.text(QStringLiteral("Summe"), sized(30, true), kMargin + 20, y, captions - 20);
    page.text(fromUtf8(sheet.total), sized(30, true), kMargin + captions, y, amounts, kInk, 1e9,
              Qt::AlignRight);
    return y + h + kGap;
}

double paintCode(Page& page, const sheet::Sheet& sheet, double y)
{
    y += page.text(QStringLiteral("Bestellcode, wie er in die E-Mail kommt:"), sized(30, true), kMargin, y,
                   kWidth);
    QPainter& painter = page.painter();
    // The lines are made to fit; a font wider than thought is narrowed rather than wrapped again.
    qsizetype longest = 1;
    for (const std::string& line : sheet.codeLines)
        longest = std::max(longest, fromUtf8(line).size());
    QFont font = fixedWidth(34);
    // Measured by the painter, whose device decides the font's metrics.
    const auto measured = [&painter](const QFont& with, const QString& text) {
        painter.setFont(with);
        return painter.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                    text);
    };
    // Every line is sized by a row of zeros as long as the longest line, since a fixed-pitch font
    // gives every character the same advance.
    const double advance = measured(font, QString(longest, QLatin1Char('0'))).width();
    if (advance > kWidth)
        font.setPixelSize(std::max(8, static_cast<int>(34 * kWidth / advance)));
    QStringList lines;
    for (const std::string& line : sheet.codeLines)
        lines << fromUtf8(line);
    // A little more room than measured, so no line is ever broken again.
    y += page.text(lines.join(QLatin1Char('\n')), font, kMargin, y, kWidth + 40);
    if (sheet.codeCut)
        y += page.text(QStringLiteral("… gekürzt; der ganze Bestellcode (%1 Zeichen) steht in der E-Mail.")
                           .arg(fromUtf8(sheet.code).size()),
                       sized(28, false, true), kMargin, y, kWidth, kOpenInk);
    return y + kGap;
}

} // namespace

void SheetPainter::paint(QPainter& painter, const sheet::Sheet& sheet)
{
    painter.save();
    const QPaintDevice* device = painter.device();
    // The smaller of the two ratios keeps the page's proportions. On a device of 4960 × 7016
    // pixels, which is A4 at 600 dpi, both ratios and so the scale are about 2.36.
    const double scale = std::min(device->width() / kPageWidth, device->height() / kPageHeight);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Page page(painter);
    // Blocks start 15 mm from the top of the page.
    double y = 150;
    y = paintHead(page, sheet, y);
    y = paintAddressAndCode(page, sheet, y);
    y = paintPicture(page, sheet, y);
    y = paintOrder(page, sheet, y);
    y = paintPrices(page, sheet, y);
    y = paintCode(page, sheet, y);
    // The instruction goes 26 mm above the foot of the page, or right after the code block if that
    // block ends lower.
    page.text(fromUtf8(sheet.instruction), sized(34, true), kMargin, std::max(y, kPageHeight - 260), kWidth);
    // Undoes the scale and render hints, leaving the caller's painter as it was.
    painter.restore();
}

} // namespace view
