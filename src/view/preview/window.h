#pragma once

// The preview window: the picture of the instrument as ordered, and below it the same in words,
// with the choices still open, and the buttons that print the order sheet or save it as PDF. It shows the
// window's order when asked to follow it, and changes only what the new order changed. It opens without
// taking the focus from the order window.

#include "preview/drawing.h"

#include <QWidget>

class QLabel;
class QPushButton;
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
    QPushButton* printButton() const { return m_print; }
    QPushButton* saveButton() const { return m_save; }

signals:
    // "Drucken …" and "Als PDF speichern …": the order sheet of the order shown.
    void printRequested();
    void saveRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreviewPicture* m_picture;
    QLabel* m_caption;
    QPushButton* m_print;
    QPushButton* m_save;
};

} // namespace view
