#include "order/ordercode.h"

#include "form/tform1.h"

namespace order {

namespace {

std::string flag(bool checked)
{
    return checked ? "1" : "0";
}

} // namespace

std::string valueAt(const TForm1& form, std::size_t position)
{
    const Position& p = kPositions.at(position);
    switch (p.form) {
    case ValueForm::Index:
        return std::to_string(form.find<form::ComboBox>(p.control)->itemIndex());
    case ValueForm::Flag:
        // A flag is the tick of a check box or the dot of a radio button.
        if (const auto* box = form.find<form::CheckBox>(p.control))
            return flag(box->checked());
        return flag(form.find<form::RadioButton>(p.control)->checked());
    case ValueForm::Text:
        return form.find<form::Edit>(p.control)->text();
    }
    return {};
}

} // namespace order
