#pragma once

// The program's modal message box: its text, no icon, one "OK" button that Enter and Esc press,
// Ctrl+C copies the text, centred on the screen, titled after the program file. It decides
// nothing; the caller waits in exec() until the user closes it.

#include <QMessageBox>

namespace app {

class NoticeBox : public QMessageBox {
    Q_OBJECT
public:
    NoticeBox(const QString& text, QWidget* parent);

    // The program file's name up to its first "." with every letter after the first in lower case.
    static QString titleFor(const QString& programFileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace app
