#pragma once

// The order window as data: the window itself and every control with its kind, parent, place,
// size, caption or items, initial state, tab order and bound handler. The binding builds the
// widgets from it and TForm1 builds its control model from it; neither holds a second copy.

#include "form/kind.h"

#include <string_view>
#include <vector>

namespace form {

struct ControlDescription {
    std::string_view name{};
    Kind kind = Kind::Label;
    std::string_view parent{}; // empty for the window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view caption{};
    std::vector<std::string_view> items{}; // combo box items, memo lines
    int itemIndex = -1;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool bold = false;
    bool infoLink = false;
    // A label whose caption begins with a link (the order mailbox in the hint beside the button):
    // that beginning, drawn, announced and reached by Tab like an info link. Empty for none.
    std::string_view linkPart{};
    bool growsWithText = false;
    int maxLength = 0;          // characters, 0 for no limit
    bool rejectsCommas = false; // values of the order code are separated by commas
    int tabOrder = -1;          // among the siblings; -1 for no tab stop
    int interval = 0;           // timer interval, milliseconds
    std::string_view event{};   // name of the bound handler, empty for none
    // The label that names a control without a caption of its own (a combo box, an edit, a value
    // such as the price), where the window shows it above or before the control.
    std::string_view namedBy{};
    // What the control belongs to, where its name alone is ambiguous: the three "Farbe:" boxes
    // and "+ UV Beleuchtung", an addition to the red pointers above it.
    std::string_view belongsTo{};
};

struct WindowDescription {
    std::string_view name;
    std::string_view caption;
    int left;
    int top;
    int width; // outer size, frame included
    int height;
    std::string_view fontFamily;
    int fontPixelHeight;
    int designDpi;
    std::string_view activePage;
    std::string_view activationEvent;
};

const WindowDescription& window();
// In creation order: parents before children, and siblings in the order they stack, lowest first.
const std::vector<ControlDescription>& controls();
const ControlDescription* findControl(std::string_view name);

} // namespace form
