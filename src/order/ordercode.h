#pragma once

// The order code: one line of 30 comma-separated values under a fixed header, each value known
// to the shop only by its position. This file says which control fills which position and how.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class TForm1;

namespace order {

inline constexpr std::string_view kHeader = "Bestellcode bitte per Mail Verschicken:";
inline constexpr std::string_view kSeparator = ",";

enum class ValueForm { Index, Flag, Text };

struct Position {
    std::string_view control;
    ValueForm form;
};

inline constexpr std::array<Position, 30> kPositions = {{
    {"ComboBox1", ValueForm::Index},   {"ComboBox2", ValueForm::Index},   {"ComboBox3", ValueForm::Index},
    {"ComboBox4", ValueForm::Index},   {"ComboBox5", ValueForm::Index},   {"CheckBox1", ValueForm::Flag},
    {"RadioButton4", ValueForm::Flag}, {"RadioButton3", ValueForm::Flag}, {"RadioButton1", ValueForm::Flag},
    {"RadioButton2", ValueForm::Flag}, {"CheckBox5", ValueForm::Flag},    {"CheckBox2", ValueForm::Flag},
    {"ComboBox6", ValueForm::Index},   {"ComboBox11", ValueForm::Index},  {"ComboBox12", ValueForm::Index},
    {"ComboBox7", ValueForm::Index},   {"ComboBox8", ValueForm::Index},   {"ComboBox9", ValueForm::Index},
    {"ComboBox10", ValueForm::Index},  {"CheckBox3", ValueForm::Flag},    {"CheckBox4", ValueForm::Flag},
    {"CheckBox6", ValueForm::Flag},    {"CheckBox8", ValueForm::Flag},    {"CheckBox9", ValueForm::Flag},
    {"CheckBox10", ValueForm::Flag},   {"Edit1", ValueForm::Text},        {"Edit2", ValueForm::Text},
    {"Edit3", ValueForm::Text},        {"Edit4", ValueForm::Text},        {"Edit5", ValueForm::Text},
}};

// The value of one position as the window holds it now, whatever the control's enabled state.
std::string valueAt(const TForm1& form, std::size_t position);

// The text "Bestellcode Kopieren" puts on the clipboard now: the header, CR LF and the values
// joined by commas. It leaves the scratch memo alone, so it may be read at any time.
std::string codeText(const TForm1& form);

// Writes the header and the 30 values into the scratch memo Memo8, as "Bestellcode Kopieren"
// copies them; the memo is blank before.
void assemble(TForm1& form);

} // namespace order
