#include "app/noticebox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace app {

NoticeBox::NoticeBox(const QString& text, QWidget* parent) : QMessageBox(parent)
{
    setWindowTitle(titleFor(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    setIcon(QMessageBox::NoIcon);
    setTextFormat(Qt::PlainText);
    setText(text);
    setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok);
    setEscapeButton(ok);
}

QString NoticeBox::titleFor(const QString& programFileName)
{
    const QString stem = programFileName.section(QLatin1Char('.'), 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

void NoticeBox::keyPressEvent(QKeyEvent* event)
{
    // Qt copies a message box's text only on Windows; the notice must be copyable everywhere.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void NoticeBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    // QMessageBox centres itself on its parent window; the notice belongs in the middle of the screen.
    if (QScreen* current = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(current->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace app
