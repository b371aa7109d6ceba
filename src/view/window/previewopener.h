#pragma once

// Opens the preview of the order: the "Vorschau" link in the dials group, where the window
// has free room, and the key F2. The preview opens beside the order window, follows every
// change of the order while it is shown, and costs nothing while it is closed. The link is no
// tab stop, so the order window's keyboard path stays as designed; F2 is its keyboard route.

#include "form/changelistener.h"
#include "view/preview/window.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TForm1;

namespace view {

class InfoLinkLabel;

class PreviewOpener : public QObject, public form::ChangeListener {
    Q_OBJECT
public:
    // The link's place in the dials group, right of "Stellung:", clear of every control.
    static constexpr int kLinkLeft = 328;
    static constexpr int kLinkTop = 60;

    PreviewOpener(const TForm1& model, QWidget& orderWindow, QWidget& dialsGroup);

    void open();
    // The preview window once it was opened, else null.
    PreviewWindow* window() const { return m_window; }
    InfoLinkLabel* link() const { return m_link; }

    void controlChanged(const form::Control& control, form::Properties changed) override;

signals:
    // The preview window's buttons for the order sheet.
    void printRequested();
    void saveRequested();

private:
    const TForm1& m_model;
    QWidget& m_orderWindow;
    InfoLinkLabel* m_link;
    QPointer<PreviewWindow> m_window;
};

} // namespace view
