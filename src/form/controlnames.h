#pragma once

// The words the window shows for a control, as a person reading the window would name it: the
// order sheet and the shop's reader name each choice alike.

#include "form/windowdescription.h"

#include <string>
#include <string_view>

namespace form {

// A caption without the spaces around it and without its colon: "Anfangsgeschwindigkeit".
std::string trimmedCaption(std::string_view caption);
// The label beside a control without a caption of its own, otherwise its own caption.
std::string captionOf(const ControlDescription& control);
// The same, with what it belongs to where that alone is ambiguous: "Golf 4 Zeiger, Farbe".
std::string fullCaptionOf(const ControlDescription& control);

} // namespace form
