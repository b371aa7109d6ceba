/*
 * Changes how plain group boxes are drawn. The frame rectangle starts half a caption height down,
 * and the caption sits at a fixed indent over the top edge. When drawing, the caption's rectangle
 * is clipped out of the frame, so the line stops where the text stands. Group boxes with a check
 * box, and every other complex control, go to the base style unchanged. drawComplexControl asks
 * subControlRect for both the label and the frame rectangle, so drawing and layout agree on where
 * the caption is.
 */
#include "view/widgets/groupboxstyle.h"

#include <QApplication>
#include <qdrawutil.h>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace view {

namespace {

// Distance in pixels from the box's leading edge to the caption; the same margin is kept free on
// the far side.
constexpr int kCaptionIndent = 8;

// Returns the option only for a group box without a check box; null sends the call on to the base
// style.
const QStyleOptionGroupBox* plainGroupBox(QStyle::ComplexControl control, const QStyleOptionComplex* option)
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != QStyle::CC_GroupBox || !box || (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

} // namespace

// QProxyStyle takes ownership of its base, so it gets a fresh instance of the application's style
// by name rather than the application's own style object.
GroupBoxStyle::GroupBoxStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

GroupBoxStyle* GroupBoxStyle::instance()
{
    // QPointer turns null once the style is deleted with the application, so a later call builds a
    // new one instead of returning a dangling pointer.
    static QPointer<GroupBoxStyle> style;
    if (!style) {
        style = new GroupBoxStyle;
        style->setParent(qApp);
    }
    return style;
}

QRect GroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl part, const QWidget* widget) const
{
    const QStyleOptionGroupBox* box = plainGroupBox(control, option);
    if (!box)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const int textHeight = box->fontMetrics.height();
    switch (part) {
    case SC_GroupBoxFrame:
        // The frame's top line runs through the caption's middle: with a 14 px text height it
        // starts 7 px below the box's top.
        return box->rect.adjusted(0, textHeight / 2, 0, 0);
    case SC_GroupBoxLabel: {
        // The caption is cut to leave the indent free on both sides: in a 100 px box it is at most
        // 100 - 2 * 8 = 84 px wide.
        const int width =
            std::min(box->fontMetrics.horizontalAdvance(box->text), box->rect.width() - 2 * kCaptionIndent);
        return visualRect(box->direction, box->rect,
                          QRect(box->rect.left() + kCaptionIndent, box->rect.top(), width, textHeight));
    }
    case SC_GroupBoxContents:
        // Contents begin below the whole caption height and stay 2 px inside the frame on the
        // other sides.
        return box->rect.adjusted(2, textHeight, -2, -2);
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

void GroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const
{
    const QStyleOptionGroupBox* box = plainGroupBox(control, option);
    if (!box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    if (box->subControls & SC_GroupBoxFrame) {
        // Everything but the caption is clipped in, so the frame's line breaks where the text
        // stands; without text the whole line is drawn.
        QRegion outside(box->rect);
        if (!box->text.isEmpty())
            outside -= caption;
        painter->setClipRegion(outside);
        qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), box->palette, true,
                       1, 0);
        painter->setClipping(false);
    }
    // The enabled flag greys the caption of a disabled box, and TextShowMnemonic underlines the
    // shortcut letter.
    if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty())
        drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                     box->state & State_Enabled, box->text, QPalette::WindowText);
    painter->restore();
}

} // namespace view
