#pragma once

// A label whose caption begins with a link, as the order mailbox begins "… schicken.": only that
// beginning is drawn and clicked like an info link, the rest reads as plain text. Tab, Enter,
// Space and assistive technology treat the label as the link, as they treat an info link.

#include "view/widgets/infolinklabel.h"

namespace view {

class PartialLinkLabel : public InfoLinkLabel {
    Q_OBJECT
public:
    PartialLinkLabel(const QString& caption, const QString& link, QWidget* parent);

protected:
    QRect activeArea() const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The link as it stands at the start of the caption now; empty if the caption lost it.
    QString link() const;
    QFont linkFont() const;

    QString m_link;
};

} // namespace view
