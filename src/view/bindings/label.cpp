/*
 * Builds the label widget that a description calls for and keeps its caption mirrored. makeLabel
 * picks an InfoLinkLabel, a PartialLinkLabel or a plain QLabel, and gives link labels an
 * accessible name, a description and a tooltip. The binding forwards an info link's activation to
 * the model's userClick. writeCaption writes the text, widens a label that grows with its text,
 * and renews the accessible name of a value that another label names.
 */
#include "view/bindings/label.h"

#include "form/label.h"
#include "form/windowdescription.h"
#include "links/infolinks.h"
#include "links/mailto.h"
#include "view/utils/textposition.h"
#include "view/widgets/infolinklabel.h"
#include "view/widgets/partiallinklabel.h"

#include <QLabel>

#include <algorithm>

namespace view {

namespace {

using textposition::fromUtf8;

QLabel* makeLabel(const form::ControlDescription& description, QWidget* parent)
{
    const QString caption = fromUtf8(description.caption);
    const bool partialLink = !description.linkPart.empty();
    // An info link wins over a partial link when a description has both; a plain label starts
    // empty and gets its caption just below.
    QLabel* label = description.infoLink ? new InfoLinkLabel(caption, parent)
                    : partialLink ? new PartialLinkLabel(caption, fromUtf8(description.linkPart), parent)
                                  : new QLabel(parent);
    // Plain text keeps a caption that contains markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The lookup goes by the control's name, so only labels that are listed among the info links
    // get this explanation.
    if (const links::InfoLink* link = links::findInfoLink(description.name)) {
        const QString explanation =
            QStringLiteral("Erklärung zu „%1“ im Browser öffnen").arg(fromUtf8(link->explains));
        label->setAccessibleName(caption.trimmed());
        label->setAccessibleDescription(explanation);
        label->setToolTip(explanation);
    } else if (partialLink) {
        // The order mailbox in the hint beside the button, the one label that is a link in part.
        const QString explanation =
            QStringLiteral("Bestellcode in die Zwischenablage legen und damit eine neue E-Mail an %1 öffnen")
                .arg(fromUtf8(links::orderMailbox()));
        label->setAccessibleName(fromUtf8(description.linkPart));
        label->setAccessibleDescription(explanation);
        label->setToolTip(explanation);
    }
    return label;
}

} // namespace

LabelBinding::LabelBinding(form::Label& model, const form::ControlDescription& description, QWidget* parent,
                           const QLabel* name)
    : ControlBinding(model), m_model(model), m_label(makeLabel(description, parent)), m_name(name),
      m_designedWidth(description.growsWithText ? description.width : 0)
{
    if (auto* link = qobject_cast<InfoLinkLabel*>(m_label))
        connect(link, &InfoLinkLabel::activated, this, [this] { m_model.userClick(); });
}

QWidget* LabelBinding::widget() const
{
    return m_label;
}

bool LabelBinding::write(form::Properties changed)
{
    bool wrote = writeEnabledAndVisible(changed);
    if (changed.contains(form::Property::Caption))
        wrote |= writeCaption();
    return wrote;
}

bool LabelBinding::writeCaption()
{
    bool wrote = false;
    const QString caption = fromUtf8(m_model.caption());
    if (m_label->text() != caption) {
        m_label->setText(caption);
        wrote = true;
    }
    if (m_designedWidth > 0) {
        // The label never shrinks below its designed width, and text wider than that gets one
        // pixel more; for example, designed 80 and text 95 wide gives 96.
        const int width = std::max(m_designedWidth, m_label->fontMetrics().horizontalAdvance(caption) + 1);
        if (m_label->width() != width) {
            m_label->resize(width, m_label->height());
            wrote = true;
        }
    }
    // A value such as the price is read together with the label that names it.
    if (m_name && m_label->accessibleName() != m_name->text() + caption) {
        m_label->setAccessibleName(m_name->text() + caption);
        wrote = true;
    }
    return wrote;
}

} // namespace view
