/*
 * Works out the words a reader would use for a control: its caption trimmed, taken from its naming
 * label when one is given, and, for fullCaptionOf, prefixed with its owner's caption.
 */
#include "form/controlnames.h"

namespace form {

std::string trimmedCaption(std::string_view caption)
{
    while (!caption.empty() && caption.front() == ' ')
        caption.remove_prefix(1);
    // Trailing spaces and colons go in any mix, while leading colons stay: " Label: " becomes
    // "Label".
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':'))
        caption.remove_suffix(1);
    return std::string(caption);
}

namespace {

std::string ownCaption(std::string_view name)
{
    const ControlDescription* control = findControl(name);
    // When no description is found for a name, the name itself is used as the caption.
    return control ? trimmedCaption(control->caption) : std::string(name);
}

} // namespace

std::string captionOf(const ControlDescription& control)
{
    return ownCaption(control.namedBy.empty() ? control.name : control.namedBy);
}

std::string fullCaptionOf(const ControlDescription& control)
{
    std::string caption = captionOf(control);
    if (!control.belongsTo.empty())
        caption = ownCaption(control.belongsTo) + ", " + caption;
    return caption;
}

} // namespace form
