#include "ordercode.h"

#include "tform1.h"

namespace order {

std::string valueAt(const TForm1& form, std::size_t position)
{
    const Position& p = kPositions.at(position);
    const form::Control* control = form.findControl(p.control);
    switch (p.form) {
    case ValueForm::Index:
        return std::to_string(static_cast<const form::ComboBox*>(control)->itemIndex());
    case ValueForm::Flag:
        if (const auto* check = dynamic_cast<const form::CheckBox*>(control))
            return check->checked() ? "1" : "0";
        return static_cast<const form::RadioButton*>(control)->checked() ? "1" : "0";
    case ValueForm::Text:
        return static_cast<const form::Edit*>(control)->text();
    }
    return {};
}

} // namespace order
