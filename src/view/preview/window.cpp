/*
 * A top-level window showing the order as a picture, a caption beneath it and two buttons.
 * follow() turns the form into a drawing and rebuilds the caption from it only when that drawing
 * differs, or when no caption has been written yet, and also uses the caption as the accessible
 * description. The buttons only emit signals, so printing and saving happen wherever those signals
 * are connected.
 */
#include "view/preview/window.h"

#include "preview/description.h"
#include "preview/drawingof.h"
#include "view/preview/picture.h"
#include "view/utils/textposition.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace view {

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_picture(new PreviewPicture(this)), m_caption(new QLabel(this)),
      m_print(new QPushButton(QStringLiteral("&Drucken …"), this)),
      m_save(new QPushButton(QStringLiteral("Als &PDF speichern …"), this))
{
    setObjectName(QStringLiteral("Vorschau"));
    setWindowTitle(QStringLiteral("Vorschau – Tachoumbau von Tavix"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_picture->setAccessibleName(QStringLiteral("Bild des bestellten Tachos"));
    m_caption->setWordWrap(true);
    // Plain text, so characters taken from the order are never read as markup.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_caption);
    m_print->setAccessibleDescription(QStringLiteral("Den Auftragsbogen für das Paket drucken"));
    m_save->setAccessibleDescription(
        QStringLiteral("Den Auftragsbogen für das Paket als PDF-Datei speichern"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &PreviewWindow::printRequested);
    connect(m_save, &QPushButton::clicked, this, &PreviewWindow::saveRequested);
}

void PreviewWindow::follow(const TForm1& form)
{
    // An empty caption means follow has not written one yet. The caption is then built even though
    // the picture did not change, for example when the first drawing equals the default one.
    if (!m_picture->setDrawing(preview::drawingOf(form)) && !m_caption->text().isEmpty())
        return;
    const preview::Drawing& drawing = m_picture->drawing();
    // The words come from the drawing the picture now holds, so caption and picture agree. Open
    // choices go on a second line.
    QString text = textposition::fromUtf8(preview::describe(drawing)) + QLatin1Char('.');
    if (const std::string open = preview::describeOpenChoices(drawing); !open.empty())
        text += QLatin1Char('\n') + textposition::fromUtf8(open) + QLatin1Char('.');
    m_caption->setText(text);
    m_picture->setAccessibleDescription(text);
    setAccessibleDescription(text);
}

QString PreviewWindow::caption() const
{
    return m_caption->text();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape closes the window; Escape with modifiers goes to the base class like any
    // other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace view
