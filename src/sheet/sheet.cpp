/*
 * Builds a Sheet from the window's state at one call. sheetOf fills the header, the address, the
 * preview drawing and its words, then the sections of Lines read from combo boxes, check boxes and
 * radio buttons. The conversion and extras sections are added only for a converted order. It then
 * adds prices, the total and the order code, which codeLines wraps for printing. fileNameOf
 * derives a file name from a surname and the date.
 */
#include "sheet/sheet.h"

#include "form/controlnames.h"
#include "form/tform1.h"
#include "form/utf8.h"
#include "form/windowdescription.h"
#include "links/mailto.h"
#include "logic/pricecaption.h"
#include "order/ordercode.h"
#include "preview/description.h"
#include "preview/drawingof.h"

#include <cstdio>

namespace sheet {

namespace {

// A control without a description falls back to its own name.
std::string captionOf(const form::Control& control)
{
    const form::ControlDescription* described = form::findControl(control.name());
    return described ? form::trimmedCaption(described->caption) : std::string(control.name());
}

// As the window names a control: by the label beside it, and what it belongs to where that
// label alone is ambiguous ("Golf 4 Zeiger, Farbe").
std::string nameOf(const form::Control& control)
{
    const form::ControlDescription* described = form::findControl(control.name());
    return described ? form::fullCaptionOf(*described) : std::string(control.name());
}

// An in-range index gives that item, and an item whose trimmed text is empty is shown as "(leer)".
// Otherwise the box counts as open only while it is usable; for example, index -1 on a usable box
// gives kOpen with open set.
Line chosen(const form::ComboBox& box)
{
    const int index = box.itemIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < box.items().size()) {
        const std::string& item = box.items()[static_cast<std::size_t>(index)];
        return {nameOf(box), form::trimmedCaption(item).empty() ? std::string("(leer)") : item, false};
    }
    // A choice still to be made is never printed as if it were made.
    if (box.isUsable())
        return {nameOf(box), std::string(kOpen), true};
    return {nameOf(box), "nicht gewählt", false};
}

Line ticked(const form::CheckBox& box)
{
    return {nameOf(box), box.checked() ? "ja" : "nein", false};
}

// The lines are, in order: three combo boxes, the end of the red zone, ComboBox5 and CheckBox1.
Section originalInstrument(const TForm1& form)
{
    Section section{captionOf(form.GroupBox1), {}};
    for (const form::ComboBox* box : {&form.ComboBox1, &form.ComboBox2, &form.ComboBox3})
        section.lines.push_back(chosen(*box));
    Line end = chosen(form.ComboBox4);
    // The end of the red zone follows from its start, which may still be open.
    if (form.ComboBox3.itemIndex() < 0) {
        // While ComboBox3 has no index, the end line follows ComboBox3's usability, not
        // ComboBox4's own state.
        end.value = form.ComboBox3.isUsable() ? std::string(kOpen) : "nicht gewählt";
        end.open = form.ComboBox3.isUsable();
    }
    section.lines.push_back(end);
    section.lines.push_back(chosen(form.ComboBox5));
    section.lines.push_back(ticked(form.CheckBox1));
    return section;
}

Section dials(const TForm1& form)
{
    Section section{captionOf(form.GroupBox7), {}};
    section.lines.push_back(ticked(form.CheckBox5));
    section.lines.push_back(ticked(form.CheckBox10));
    section.lines.push_back(chosen(form.ComboBox11));
    section.lines.push_back(chosen(form.ComboBox12));
    return section;
}

Section conversion(const TForm1& form)
{
    Section section{captionOf(form.GroupBox2), {}};
    // Lighting starts open and takes the caption of the checked radio button. If both are checked,
    // RadioButton1 wins.
    Line lighting{captionOf(form.GroupBox3), std::string(kOpen), true};
    if (form.RadioButton1.checked())
        lighting = {lighting.caption, captionOf(form.RadioButton1), false};
    else if (form.RadioButton2.checked())
        lighting = {lighting.caption, captionOf(form.RadioButton2), false};
    section.lines.push_back(lighting);
    // The combo box for lighting is listed only once lighting is chosen, and the three lines below
    // only when CheckBox1 is ticked.
    if (form.RadioButton1.checked() || form.RadioButton2.checked())
        section.lines.push_back(chosen(form.ComboBox6));
    if (form.CheckBox1.checked()) {
        section.lines.push_back(ticked(form.CheckBox2));
        section.lines.push_back(chosen(form.ComboBox7));
        section.lines.push_back(chosen(form.ComboBox8));
    }
    return section;
}

Section extras(const TForm1& form)
{
    Section section{captionOf(form.GroupBox4), {}};
    // Only ticked boxes are listed, each followed by its colour box when one is given.
    const auto add = [&section](const form::CheckBox& box, const form::ComboBox* colour) {
        if (!box.checked())
            return;
        section.lines.push_back(ticked(box));
        if (colour)
            section.lines.push_back(chosen(*colour));
    };
    add(form.CheckBox3, &form.ComboBox9);
    add(form.CheckBox4, &form.ComboBox10);
    add(form.CheckBox6, nullptr);
    add(form.CheckBox8, nullptr);
    add(form.CheckBox9, nullptr);
    // A placeholder line keeps the section from printing empty.
    if (section.lines.empty())
        section.lines.push_back({"Keine Extras", "", false});
    return section;
}

std::vector<std::string> addressOf(const TForm1& form)
{
    const auto field = [](const form::Edit& edit) {
        // Each field is cut to kMostAddressCharacters, with "…" marking the cut.
        return utf8::shortened(edit.text(), kMostAddressCharacters, "…");
    };
    const auto joined = [](std::string first, const std::string& second) {
        if (!first.empty() && !second.empty())
            first += ' ';
        return first + second;
    };
    std::vector<std::string> lines;
    // The lines are Edit1 and Edit2 joined by a space, Edit3 alone, then Edit4 and Edit5. The
    // space is added only between two non-empty parts, and empty lines are dropped, so an address
    // with nothing typed gives no lines.
    for (std::string line : {joined(field(form.Edit1), field(form.Edit2)), field(form.Edit3),
                             joined(field(form.Edit4), field(form.Edit5))}) {
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

std::string dateText(const Date& date)
{
    char text[32];
    // Two-digit day and month and a four-digit year, separated by dots.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

} // namespace

Sheet sheetOf(const TForm1& form, const Date& date)
{
    Sheet sheet;
    sheet.shop = form::window().caption;
    sheet.mailbox = links::orderMailbox();
    sheet.date = dateText(date);
    sheet.address = addressOf(form);

    sheet.drawing = preview::drawingOf(form);
    sheet.pictureWords = preview::describe(sheet.drawing);
    sheet.openWords = preview::describeOpenChoices(sheet.drawing);

    // Only RadioButton3 counts as converted; it decides both the order kind and whether the
    // conversion and extras sections appear.
    const bool converted = form.RadioButton3.checked();
    if (converted)
        sheet.orderKind = captionOf(form.RadioButton3);
    else if (form.RadioButton4.checked())
        sheet.orderKind = captionOf(form.RadioButton4);
    else
        sheet.orderKind = std::string(kOpen);
    sheet.sections.push_back(originalInstrument(form));
    sheet.sections.push_back(dials(form));
    if (converted) {
        sheet.sections.push_back(conversion(form));
        sheet.sections.push_back(extras(form));
    }
    // anyOpen is true when any line of any listed section is open.
    for (const Section& section : sheet.sections) {
        for (const Line& line : section.lines)
            sheet.anyOpen = sheet.anyOpen || line.open;
    }

    sheet.prices = logic::priceBreakdown(form.pricedInputs());
    sheet.total = std::string(logic::PriceCaption(form.price()).text());

    sheet.code = order::codeText(form);
    sheet.codeLines = codeLines(sheet.code, kCodeColumns);
    // Only the printed lines are capped at kMostCodeLines; sheet.code stays whole, and codeCut
    // records the cut.
    if (sheet.codeLines.size() > kMostCodeLines) {
        sheet.codeLines.resize(kMostCodeLines);
        sheet.codeCut = true;
    }
    sheet.instruction = "Bitte diesen Bogen ausdrucken und dem Tacho ins Paket legen. Den Bestellcode "
                        "bitte außerdem per E-Mail an " +
                        sheet.mailbox + " schicken.";
    return sheet;
}

// Zero columns gives no lines. The header, up to the first Memo::kLineBreak, is one unwrapped
// line, and without a break it is the only line.
std::vector<std::string> codeLines(std::string_view code, std::size_t columns)
{
    std::vector<std::string> lines;
    if (columns == 0)
        return lines;
    const std::size_t breakAt = code.find(form::Memo::kLineBreak);
    lines.emplace_back(code.substr(0, breakAt));
    if (breakAt == std::string_view::npos)
        return lines;
    // The values are decoded to code points, so columns count characters, not bytes.
    const std::u32string values = utf8::decode(code.substr(breakAt + form::Memo::kLineBreak.size()));
    std::u32string line;
    std::size_t start = 0;
    while (start <= values.size()) {
        std::size_t comma = values.find(U',', start);
        // Each value keeps its trailing comma. With 5 columns, "ab,cd,efgh" gives "ab,", "cd," and
        // "efgh", because adding the next value would pass 5.
        const std::size_t end = comma == std::u32string::npos ? values.size() : comma + 1;
        std::u32string_view value(values.data() + start, end - start);
        if (!line.empty() && line.size() + value.size() > columns) {
            lines.push_back(utf8::encode(line));
            line.clear();
        }
        // A value longer than a line is cut into full-width pieces. "abcdefg," in 5 columns gives
        // "abcde", and "fg," carries on the current line.
        while (value.size() > columns) {
            lines.push_back(utf8::encode(value.substr(0, columns)));
            value.remove_prefix(columns);
        }
        line += value;
        if (comma == std::u32string::npos)
            break;
        start = end;
    }
    // The last line is also pushed when nothing followed the header, so text after a break always
    // yields a value line, even an empty one.
    if (!line.empty() || lines.size() == 1)
        lines.push_back(utf8::encode(line));
    return lines;
}

// ASCII letters, digits and dashes are kept, umlauts and ß stay as UTF-8, a space becomes one dash
// except at the start or after a dash, and everything else is dropped. For example, "von Müller"
// gives "von-Müller".
std::string fileNameOf(std::string_view surname, const Date& date)
{
    std::string name;
    for (const char32_t c : utf8::decode(surname)) {
        const bool ascii = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
        if (ascii || c == U'-')
            name += static_cast<char>(c);
        else if (c == U'ä' || c == U'Ä' || c == U'ö' || c == U'Ö' || c == U'ü' || c == U'Ü')
            utf8::append(name, c);
        else if (c == U'ß')
            name += "ß";
        else if (c == U' ' && !name.empty() && name.back() != '-')
            name += '-';
        // The length is counted in bytes and checked after each character, so the name stops at 60
        // or 61 bytes.
        if (name.size() >= 60)
            break;
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    // Trailing dashes are removed first, so a surname of only spaces or symbols also falls back to
    // "Bestellung".
    if (name.empty())
        name = "Bestellung";
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", date.year, date.month, date.day);
    return "Tachoumbau-" + name + "-" + day + ".pdf";
}

} // namespace sheet
