/*
 * Turns the window's controls, in kPositions order, into the order code: valueAt renders one
 * position, codeText joins all of them after the header, and assemble builds the same text inside
 * Memo8 line by line.
 */
#include "order/ordercode.h"

#include "form/tform1.h"

namespace order {

namespace {

std::string flag(bool checked)
{
    return checked ? "1" : "0";
}

// Copies text with each occurrence of from replaced by to, scanning left to right without overlap;
// for "x--y--z", "--" and "," it gives "x,y,z".
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t pos = text.find(from); pos != std::string_view::npos; pos = text.find(from, start)) {
        result.append(text, start, pos - start).append(to);
        start = pos + from.size();
    }
    return result.append(text, start);
}

} // namespace

std::string valueAt(const TForm1& form, std::size_t position)
{
    // at() throws std::out_of_range for a position of 30 or more.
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

std::string codeText(const TForm1& form)
{
    std::string text(kHeader);
    text += form::Memo::kLineBreak;
    for (std::size_t position = 0; position < kPositions.size(); ++position) {
        if (position > 0)
            text += kSeparator;
        text += valueAt(form, position);
    }
    return text;
}

void assemble(TForm1& form)
{
    for (std::size_t position = 0; position < kPositions.size(); ++position)
        form.Memo8.setLine(position, valueAt(form, position));
    // Joining the value lines before inserting the header leaves the header on its own line;
    // inserting it first would join it to the values with a comma.
    form.Memo8.setText(replaceAll(form.Memo8.text(), form::Memo::kLineBreak, kSeparator));
    form.Memo8.insertLine(0, kHeader);
}

} // namespace order
