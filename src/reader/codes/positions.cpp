#include "reader/codes/positions.h"

#include "form/controlnames.h"
#include "form/windowdescription.h"
#include "logic/datalists.h"
#include "logic/redzone.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace reader {

namespace {

const form::ControlDescription& described(std::string_view name)
{
    const form::ControlDescription* d = form::findControl(name);
    if (!d)
        throw std::logic_error("no control " + std::string(name) + " in the window description");
    return *d;
}

using Items = std::vector<std::string>;

Items itemsOf(std::string_view control)
{
    const auto& items = described(control).items;
    return {items.begin(), items.end()};
}

// Every code read needs the captions and lists of all positions, so they are worked out once
// from the window description rather than looked up by name for each code.
struct Texts {
    Texts()
    {
        for (const form::ControlDescription& d : form::controls())
            captions.emplace(d.name, form::trimmedCaption(d.caption));
        for (std::size_t p = 0; p < kValueCount; ++p) {
            // Combo boxes and edits are named by the label the window shows beside them; where
            // that alone is ambiguous, the caption says what the control belongs to as well.
            const form::ControlDescription& control = described(order::kPositions[p].control);
            caption[p] = form::captionOf(control);
            fullCaption[p] = form::fullCaptionOf(control);
            if (order::kPositions[p].form == order::ValueForm::Index)
                fixedItems[p] = itemsOf(control.name);
        }
        for (const logic::DataListChoice& choice : logic::kDataLists) {
            memos.emplace(choice.chosen, itemsOf(choice.chosen));
            memos.emplace(choice.otherwise, itemsOf(choice.otherwise));
        }
        // The end of the red zone holds one item, replaced by the end its start gives.
        redZoneEnds.push_back(itemsOf(nameOf(&TForm1::ComboBox4)));
        redZoneEnds.front().front().clear();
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
    static const Texts table;
    return table;
}

std::optional<int> knownAt(const KnownNumbers& known, std::string_view control)
{
    return known[positionOf(control)];
}

} // namespace

const std::string& controlCaption(std::string_view control)
{
    const auto& captions = texts().captions;
    const auto it = captions.find(control);
    if (it == captions.end())
        throw std::logic_error("no control " + std::string(control) + " in the window description");
    return it->second;
}

const std::string& captionOf(std::size_t position)
{
    return texts().caption.at(position);
}

const std::string& fullCaptionOf(std::size_t position)
{
    return texts().fullCaption.at(position);
}

const std::vector<std::string>* itemsAt(std::size_t position, const KnownNumbers& known)
{
    const Texts& t = texts();
    const std::string_view control = order::kPositions.at(position).control;
    // The handlers fill these boxes from the data lists.
    if (const logic::DataListChoice* choice = logic::dataListChoice(control)) {
        const std::optional<int> value = knownAt(known, choice->decidedBy);
        if (!value)
            return nullptr;
        return &t.memos.at(logic::dataListFor(*choice, *value));
    }
    if (control == nameOf(&TForm1::ComboBox4)) {
        const std::optional<int> start = known[positionOf(&TForm1::ComboBox3)];
        if (!start)
            return nullptr;
        const bool derived = *start >= 0 && *start < static_cast<int>(logic::kRedZone.size());
        return &t.redZoneEnds[derived ? static_cast<std::size_t>(*start) + 1 : 0];
    }
    return &t.fixedItems[position];
}

std::optional<std::size_t> listDependsOn(std::size_t position)
{
    const std::string_view control = order::kPositions.at(position).control;
    if (const logic::DataListChoice* choice = logic::dataListChoice(control))
        return positionOf(choice->decidedBy);
    if (control == nameOf(&TForm1::ComboBox4))
        return positionOf(&TForm1::ComboBox3);
    return std::nullopt;
}

std::optional<std::string_view> redZoneEnd(const KnownNumbers& known)
{
    const std::optional<int> start = known[positionOf(&TForm1::ComboBox3)];
    if (!start || *start < 0 || *start >= static_cast<int>(logic::kRedZone.size()))
        return std::nullopt;
    return logic::kRedZone[static_cast<std::size_t>(*start)].end;
}

} // namespace reader
