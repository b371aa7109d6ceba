/*
 * Maps order-code positions to the window's controls: their captions, the item lists an index
 * value chooses from, and which lists depend on another position's value. All texts are read from
 * the window description and built once into the shared Texts table on first use. Combo boxes and
 * edits borrow their caption from the label named in kCaptionSources. ComboBox2, ComboBox4,
 * ComboBox7 and ComboBox8 take their lists from the known numbers of ComboBox1, ComboBox3 or
 * CheckBox2, so itemsAt needs the numbers checked so far. A name missing from the description or
 * the positions throws logic_error.
 */
#include "codepositions.h"

#include "redzone.h"
#include "windowdescription.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace reader {

namespace {

// Combo boxes and edits carry no caption of their own; the window puts a label beside them.
// Three labels read just "Farbe:", so they name what the colour belongs to as well, and
// "+ UV Beleuchtung" is an addition to the red pointers above it.
struct CaptionSource {
    std::string_view control;
    std::string_view label;
    std::string_view owner;
};

// Searched linearly by control name; a control not listed here uses its own caption. CheckBox9
// names itself as its label, so only CheckBox8's caption is put in front of it.
constexpr std::array<CaptionSource, 18> kCaptionSources = {{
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
    {"CheckBox9", "CheckBox9", "CheckBox8"},
    {"Edit1", "Label25", {}},
    {"Edit2", "Label26", {}},
    {"Edit3", "Label27", {}},
    {"Edit4", "Label28", {}},
    {"Edit5", "Label29", {}},
}};

// Throws rather than returning null, because every name passed here comes from the fixed tables
// and must be described.
const form::ControlDescription& described(std::string_view name)
{
    const form::ControlDescription* d = form::findControl(name);
    if (!d)
        throw std::logic_error("no control " + std::string(name) + " in the window description");
    return *d;
}

using Items = std::vector<std::string>;

// Copies the described items into owned strings, so the tables below keep no views into the
// description.
Items itemsOf(std::string_view control)
{
    const auto& items = described(control).items;
    return {items.begin(), items.end()};
}

// Null means the control's own caption is used; otherwise it points into the constexpr table.
const CaptionSource* captionSource(std::string_view control)
{
    const auto it = std::find_if(kCaptionSources.begin(), kCaptionSources.end(),
                                 [control](const CaptionSource& s) { return s.control == control; });
    return it == kCaptionSources.end() ? nullptr : &*it;
}

// Strips leading spaces and trailing spaces and colons: " Farbe: " becomes "Farbe". Inner text is
// kept.
std::string trimmedCaption(std::string_view caption)
{
    while (!caption.empty() && (caption.front() == ' '))
        caption.remove_prefix(1);
    while (!caption.empty() && (caption.back() == ' ' || caption.back() == ':'))
        caption.remove_suffix(1);
    return std::string(caption);
}

// Every code read needs the captions and lists of all positions, so they are worked out once
// from the window description rather than looked up by name for each code.
struct Texts {
    // Captions of every described control are stored first, so a position can look up a label or
    // owner that is not itself a position.
    Texts()
    {
        for (const form::ControlDescription& d : form::controls())
            captions.emplace(d.name, trimmedCaption(d.caption));
        for (std::size_t p = 0; p < kValueCount; ++p) {
            const std::string_view control = order::kPositions[p].control;
            const CaptionSource* source = captionSource(control);
            // captions.at throws std::out_of_range if a label or control named in the tables is
            // missing from the description.
            caption[p] = captions.at(source ? source->label : control);
            // With an owner, the owner's caption goes in front: ComboBox6 gets the GroupBox3
            // caption, then ", ", then the Label10 caption.
            fullCaption[p] = !source || source->owner.empty()
                                 ? caption[p]
                                 : captions.at(source->owner) + ", " + caption[p];
            // Only index positions get a fixed list; for the four dependent ones itemsAt picks a
            // memo or red-zone entry instead.
            if (order::kPositions[p].form == order::ValueForm::Index)
                fixedItems[p] = itemsOf(control);
        }
        for (std::string_view memo : {"Memo1", "Memo2", "Memo4", "Memo5", "Memo6", "Memo7"})
            memos.emplace(memo, itemsOf(memo));
        // The end of the red zone holds one item, replaced by the end its start gives.
        redZoneEnds.push_back(itemsOf("ComboBox4"));
        redZoneEnds.front().front().clear();
        // One single-item list per rule, so the rule at index s sits at redZoneEnds[s + 1].
        for (const logic::RedZoneRule& rule : logic::kRedZone)
            redZoneEnds.push_back({std::string(rule.end)});
    }

    std::map<std::string_view, std::string> captions;
    std::array<std::string, kValueCount> caption;
    std::array<std::string, kValueCount> fullCaption;
    std::array<Items, kValueCount> fixedItems;
    std::map<std::string_view, Items> memos;
    std::vector<Items> redZoneEnds; // [0] without a start, then one per start
};

const Texts& texts()
{
    // A function-local static, built on the first call, so no lookup pays for the construction
    // twice.
    static const Texts table;
    return table;
}

// Throws through positionOf if the control has no position.
std::optional<int> knownAt(const KnownNumbers& known, std::string_view control)
{
    return known[positionOf(control)];
}

} // namespace

// Linear search; the first position naming the control wins.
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
    const auto& captions = texts().captions;
    const auto it = captions.find(control);
    if (it == captions.end())
        throw std::logic_error("no control " + std::string(control) + " in the window description");
    return it->second;
}

std::string captionOf(std::size_t position)
{
    return texts().caption.at(position);
}

std::string fullCaptionOf(std::size_t position)
{
    return texts().fullCaption.at(position);
}

// The returned pointer refers into the static table. It is null only when the deciding value for a
// dependent list is not yet known.
const std::vector<std::string>* itemsAt(std::size_t position, const KnownNumbers& known)
{
    const Texts& t = texts();
    const std::string_view control = order::kPositions.at(position).control;
    // The handlers fill these boxes from the data lists; see ComboBox1Change and CheckBox2Click.
    if (control == "ComboBox2") {
        const std::optional<int> start = knownAt(known, "ComboBox1");
        if (!start)
            return nullptr;
        // Any start other than "0 km/h", "nothing" included, gives the 20 km/h list.
        return &t.memos.at(*start == 0 ? "Memo1" : "Memo2");
    }
    if (control == "ComboBox7" || control == "ComboBox8") {
        const std::optional<int> inverted = knownAt(known, "CheckBox2");
        if (!inverted)
            return nullptr;
        // A CheckBox2 value of 1 selects Memo6 or Memo7; 0 selects Memo4 or Memo5.
        if (control == "ComboBox7")
            return &t.memos.at(*inverted == 1 ? "Memo6" : "Memo4");
        return &t.memos.at(*inverted == 1 ? "Memo7" : "Memo5");
    }
    if (control == "ComboBox4") {
        const std::optional<int> start = knownAt(known, "ComboBox3");
        if (!start)
            return nullptr;
        const bool derived = *start >= 0 && *start < static_cast<int>(logic::kRedZone.size());
        // Start 2 with at least three rules gives redZoneEnds[3], the end of rule 2; start -1
        // gives entry 0, ComboBox4's list with its single item cleared.
        return &t.redZoneEnds[derived ? static_cast<std::size_t>(*start) + 1 : 0];
    }
    return &t.fixedItems[position];
}

// Must name the same dependencies that itemsAt branches on, or messages would cite the wrong
// position.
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

// Empty for an unknown start, -1 ("nothing") or a start beyond the rules.
std::optional<std::string_view> redZoneEnd(const KnownNumbers& known)
{
    const std::optional<int> start = knownAt(known, "ComboBox3");
    if (!start || *start < 0 || *start >= static_cast<int>(logic::kRedZone.size()))
        return std::nullopt;
    return logic::kRedZone[static_cast<std::size_t>(*start)].end;
}

} // namespace reader
