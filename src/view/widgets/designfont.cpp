#include "view/widgets/designfont.h"

#include "form/windowdescription.h"
#include "view/utils/textposition.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>

namespace view {

namespace {

// The designed font's scalable twin on Windows, then sans-serif families drawn with the metrics
// of Arial, the closest match elsewhere, then Windows' dialog font.
const char* const kCloseFamilies[] = {
    "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial", "Helvetica", "Tahoma"};
constexpr int kSmallestPixelSize = 7;

using textposition::fromUtf8;

// The width left for the caption of `control` once the style's indicator or frame is drawn.
int captionRoom(const form::ControlDescription& control, const QStyle& style)
{
    switch (control.kind) {
    case form::Kind::CheckBox:
        return control.width - style.pixelMetric(QStyle::PM_IndicatorWidth) -
               style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    case form::Kind::RadioButton:
        return control.width - style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
               style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    case form::Kind::Button:
        return control.width - 2 * style.pixelMetric(QStyle::PM_ButtonMargin);
    default:
        return control.width;
    }
}

bool hasFittingCaption(form::Kind kind)
{
    return kind == form::Kind::Label || kind == form::Kind::CheckBox || kind == form::Kind::RadioButton ||
           kind == form::Kind::Button;
}

} // namespace

bool DesignFont::captionsFit(const QFont& font, const QStyle& style)
{
    for (const form::ControlDescription& control : form::controls()) {
        if (!hasFittingCaption(control.kind) || control.growsWithText || control.caption.empty())
            continue;
        QFont own = font;
        own.setBold(control.bold);
        own.setUnderline(control.infoLink);
        const QFontMetrics metrics(own);
        if (metrics.horizontalAdvance(fromUtf8(control.caption)) > captionRoom(control, style) ||
            metrics.height() > control.height)
            return false;
    }
    return true;
}

QFont DesignFont::pick(const QStyle& style)
{
    const form::WindowDescription& window = form::window();
    const QStringList families = QFontDatabase::families();
    const QString designed = fromUtf8(window.fontFamily);
    if (families.contains(designed, Qt::CaseInsensitive)) {
        QFont font(designed);
        font.setPixelSize(window.fontPixelHeight);
        // A font of the designed name with other metrics (wine's own "MS Sans Serif" is wider)
        // would clip captions.
        if (captionsFit(font, style))
            return font;
    }

    QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const char* candidate : kCloseFamilies) {
        if (families.contains(QLatin1String(candidate), Qt::CaseInsensitive)) {
            family = QLatin1String(candidate);
            break;
        }
    }
    QFont font(family);
    for (int size = window.fontPixelHeight; size >= kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        if (captionsFit(font, style))
            return font;
    }
    return font;
}

} // namespace view
