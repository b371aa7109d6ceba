#pragma once

// The picture of the ordered instrument: it paints the drawing it was last given, and repaints
// only when it is given a different one.

#include "preview/drawing.h"

#include <QWidget>

namespace view {

class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent = nullptr);

    const preview::Drawing& drawing() const { return m_drawing; }
    // Returns whether the picture changed.
    bool setDrawing(const preview::Drawing& drawing);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    preview::Drawing m_drawing;
};

} // namespace view
