#pragma once

// Draws group boxes as the window was designed: the frame line runs through the middle of the
// caption, which interrupts it, so controls placed just below the caption lie inside the frame.
// Fusion puts the caption above the frame instead, and the designed places would cross its line.
// Everything else is drawn by the application's style.

#include <QProxyStyle>

namespace view {

class GroupBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One instance for the application, deleted with it.
    static GroupBoxStyle* instance();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    GroupBoxStyle();
};

} // namespace view
