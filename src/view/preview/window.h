#pragma once

// The preview window: the picture of the instrument as ordered, and below it the same in words,
// with the choices still open. It shows the window's order when asked to follow it, and changes
// only what the new order changed. It opens without taking the focus from the order window.

#include "preview/drawing.h"

#include <QWidget>

class QLabel;
class TForm1;

namespace view {

class PreviewPicture;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Shows the order `form` holds now.
    void follow(const TForm1& form);

    const PreviewPicture& picture() const { return *m_picture; }
    QString caption() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewPicture* m_picture;
    QLabel* m_caption;
};

} // namespace view
