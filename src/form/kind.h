#pragma once

// The kinds of control the order window is made of. The window description names the kind of
// each control, and every control of the model carries the kind it was made as, so code that
// treats kinds differently decides it once, from the kind, and never asks a control what it is.

namespace form {

enum class Kind {
    PageControl,
    TabSheet,
    GroupBox,
    Label,
    CheckBox,
    RadioButton,
    ComboBox,
    Edit,
    Memo,
    Button,
    Timer
};

} // namespace form
