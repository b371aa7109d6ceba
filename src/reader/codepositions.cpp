#include "codepositions.h"

#include "redzone.h"
#include "windowdescription.h"

#include <algorithm>
#include <stdexcept>

namespace reader {

namespace {

// Combo boxes and edits carry no caption of their own; the window puts a label beside them.
// Three labels read just "Farbe:", so they name what the colour belongs to as well.
struct CaptionSource {
    std::string_view control;
    std::string_view label;
    std::string_view owner;
};

constexpr std::array<CaptionSource, 17> kCaptionSources = {{
    {"ComboBox1", "Label1", {}},
    {"ComboBox2", "Label2", {}},
    {"ComboBox3", "Label3", {}},
    {"ComboBox4", "Label4", {}},
    {"ComboBox5", "Label5", {}},
    {"ComboBox6", "Label10", "GroupBox3"},
    {"ComboBox7", "Label7", {}},
    {"ComboBox8", "Label8", {}},
    {"ComboBox9", "Label14", "CheckBox3"},
    {"ComboBox10", "Label15", "CheckBox4"},
    {"ComboBox11", "Label16", {}},
    {"ComboBox12", "Label17", {}},
    {"Edit1", "Label25", {}},
    {"Edit2", "Label26", {}},
    {"Edit3", "Label27", {}},
    {"Edit4", "Label28", {}},
    {"Edit5", "Label29", {}},
}};

const form::ControlDescription& described(std::string_view name)
{
    const form::ControlDescription* d = form::findControl(name);
    if (!d)
        throw std::logic_error("no control " + std::string(name) + " in the window description");
    return *d;
}

std::vector<std::string> itemsOf(std::string_view control)
{
    const auto& items = described(control).items;
    return {items.begin(), items.end()};
}

const CaptionSource* captionSource(std::string_view control)
{
    const auto it = std::find_if(kCaptionSources.begin(), kCaptionSources.end(),
                                 [control](const CaptionSource& s) { return s.control == control; });
    return it == kCaptionSources.end() ? nullptr : &*it;
}

std::optional<int> knownAt(const KnownNumbers& known, std::string_view control)
{
    return known[positionOf(control)];
}

} // namespace

std::size_t positionOf(std::string_view control)
{
    const auto it = std::find_if(order::kPositions.begin(), order::kPositions.end(),
                                 [control](const order::Position& p) { return p.control == control; });
    if (it == order::kPositions.end())
        throw std::logic_error("no position for " + std::string(control));
    return static_cast<std::size_t>(it - order::kPositions.begin());
}

std::string controlCaption(std::string_view control)
{
    std::string_view caption = described(control).caption;
    while (!caption.empty() && (caption.front() == ' '))
        caption.remove_prefix(1);
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':'))
        caption.remove_suffix(1);
    return std::string(caption);
}

std::string captionOf(std::size_t position)
{
    const std::string_view control = order::kPositions.at(position).control;
    const CaptionSource* source = captionSource(control);
    return controlCaption(source ? source->label : control);
}

std::string fullCaptionOf(std::size_t position)
{
    const CaptionSource* source = captionSource(order::kPositions.at(position).control);
    if (!source || source->owner.empty())
        return captionOf(position);
    return controlCaption(source->owner) + ", " + captionOf(position);
}

std::optional<std::vector<std::string>> itemsAt(std::size_t position, const KnownNumbers& known)
{
    const std::string_view control = order::kPositions.at(position).control;
    // The handlers fill these boxes from the data lists; see ComboBox1Change and CheckBox2Click.
    if (control == "ComboBox2") {
        const std::optional<int> start = knownAt(known, "ComboBox1");
        if (!start)
            return std::nullopt;
        // Any start other than "0 km/h", "nothing" included, gives the 20 km/h list.
        return itemsOf(*start == 0 ? "Memo1" : "Memo2");
    }
    if (control == "ComboBox7" || control == "ComboBox8") {
        const std::optional<int> inverted = knownAt(known, "CheckBox2");
        if (!inverted)
            return std::nullopt;
        if (control == "ComboBox7")
            return itemsOf(*inverted == 1 ? "Memo6" : "Memo4");
        return itemsOf(*inverted == 1 ? "Memo7" : "Memo5");
    }
    if (control == "ComboBox4") {
        if (!knownAt(known, "ComboBox3"))
            return std::nullopt;
        std::vector<std::string> items = itemsOf(control);
        const std::optional<std::string_view> end = redZoneEnd(known);
        items.front() = end ? std::string(*end) : std::string();
        return items;
    }
    return itemsOf(control);
}

std::optional<std::size_t> listDependsOn(std::size_t position)
{
    const std::string_view control = order::kPositions.at(position).control;
    if (control == "ComboBox2")
        return positionOf("ComboBox1");
    if (control == "ComboBox4")
        return positionOf("ComboBox3");
    if (control == "ComboBox7" || control == "ComboBox8")
        return positionOf("CheckBox2");
    return std::nullopt;
}

std::optional<std::string_view> redZoneEnd(const KnownNumbers& known)
{
    const std::optional<int> start = knownAt(known, "ComboBox3");
    if (!start || *start < 0 || *start >= static_cast<int>(logic::kRedZone.size()))
        return std::nullopt;
    return logic::kRedZone[static_cast<std::size_t>(*start)].end;
}

} // namespace reader
