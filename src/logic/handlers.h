#pragma once

// The handlers of the interlocks and the periodic pass, by the names the window description
// binds them with.

#include "form/tform1.h"

#include <array>

namespace logic {

inline constexpr std::array<TForm1::NamedHandler, 10> kHandlers = {{
    {"Timer1Timer", &TForm1::Timer1Timer},
    {"ComboBox1Change", &TForm1::ComboBox1Change},
    {"ComboBox3Change", &TForm1::ComboBox3Change},
    {"ComboBox5Change", &TForm1::ComboBox5Change},
    {"CheckBox2Click", &TForm1::CheckBox2Click},
    {"CheckBox3Click", &TForm1::CheckBox3Click},
    {"CheckBox4Click", &TForm1::CheckBox4Click},
    {"CheckBox6Click", &TForm1::CheckBox6Click},
    {"RadioButton3Click", &TForm1::RadioButton3Click},
    {"RadioButton4Click", &TForm1::RadioButton4Click},
}};

} // namespace logic
