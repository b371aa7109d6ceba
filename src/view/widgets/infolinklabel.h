#pragma once

// A "Was ist das?" link: a label drawn underlined in the highlight colour with a pointing hand,
// reachable with Tab and activated by a click, Enter or Space. It only reports the activation;
// what the link opens is the model's business.

#include <QLabel>
#include <QSet>

namespace view {

class InfoLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit InfoLinkLabel(const QString& caption, QWidget* parent);

    // Also the press action of the link's accessible interface.
    void activate();

signals:
    void activated();

protected:
    // Where a click counts: the whole label here, only the link of a label that is a link in part.
    virtual QRect activeArea() const { return rect(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
    QSet<int> m_pressedKeys;
};

} // namespace view
