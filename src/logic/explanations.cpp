#include "explanations.h"

#include "redzone.h"
#include "tform1.h"

#include <functional>
#include <utility>

namespace logic {

namespace {

constexpr std::string_view kConversionOnly = "Nur beim „Tachoumbau“ wählbar.";

// ComboBox1's index alone cannot tell an untouched box from a typed text that matched nothing;
// the end-speed list that its handler loaded last can.
bool scaleRulesOutExtras(const TForm1& f)
{
    std::string list;
    for (const std::string& item : f.ComboBox2.items())
        list += item + std::string(form::Memo::kLineBreak);
    return !f.ComboBox2.items().empty() && list == f.Memo2.text();
}

bool twentyWithTransillumination(const TForm1& f)
{
    return f.ComboBox1.itemIndex() == 1 && f.RadioButton2.checked();
}

std::string joined(std::vector<std::string_view> reasons)
{
    std::string text;
    for (std::string_view reason : reasons) {
        if (!text.empty())
            text += ' ';
        text += reason;
    }
    return text;
}

// In a dial-only order the conversion groups are locked; that is the first thing to change, so it
// is the only reason given then.
bool lockedByOrderKind(const TForm1& f, const form::Control& c)
{
    return !c.isUsable() && !f.RadioButton3.checked();
}

// The reasons that hold now, or else the general rule.
std::string reasonsOr(std::vector<std::string_view> reasons, std::string_view rule)
{
    return reasons.empty() ? std::string(rule) : joined(std::move(reasons));
}

std::string mfa(const TForm1& f)
{
    if (f.CheckBox1.enabled())
        return "Hängt vom Anfang des roten Bereichs ab: bei 4500 U/Min gibt es keine MFA Anzeige, bei 6500 "
               "und "
               "6900 U/Min ist sie immer dabei.";
    const int index = f.ComboBox3.itemIndex();
    if (index >= 0 && index < static_cast<int>(kRedZone.size())) {
        const std::string start = f.ComboBox3.items()[static_cast<std::size_t>(index)];
        if (kRedZone[static_cast<std::size_t>(index)].mfa == Mfa::Off)
            return "Bei einem roten Bereich ab " + start + " gibt es keine MFA Anzeige.";
        if (kRedZone[static_cast<std::size_t>(index)].mfa == Mfa::On)
            return "Bei einem roten Bereich ab " + start + " ist die MFA Anzeige immer dabei.";
    }
    return "Durch den zuletzt gewählten Anfang des roten Bereichs festgelegt.";
}

std::string reverseRunning(const TForm1& f)
{
    constexpr std::string_view rule = "Nicht möglich bei Tachos von VDO und bei einer Skala ab 20 km/h.";
    if (lockedByOrderKind(f, f.CheckBox6))
        return std::string(kConversionOnly);
    if (f.CheckBox6.isUsable())
        return std::string(rule);
    std::vector<std::string_view> reasons;
    if (f.ComboBox5.itemIndex() == 0)
        reasons.push_back("Nicht möglich, wenn der Tacho vom Hersteller VDO ist.");
    if (scaleRulesOutExtras(f))
        reasons.push_back("Nur bei einer Skala ab 0 km/h möglich.");
    return reasonsOr(std::move(reasons), rule);
}

std::string pointerOption(const TForm1& f, const form::CheckBox& self, const form::CheckBox& other,
                          std::string_view otherCaption)
{
    const std::string exclusive = "Nicht zusammen mit „" + std::string(otherCaption) + "“.";
    const std::string rule = "Nur bei einer Skala ab 0 km/h möglich. " + exclusive;
    if (lockedByOrderKind(f, self))
        return std::string(kConversionOnly);
    if (self.isUsable())
        return rule;
    std::vector<std::string_view> reasons;
    if (scaleRulesOutExtras(f))
        reasons.push_back("Nur bei einer Skala ab 0 km/h möglich.");
    if (other.checked())
        reasons.push_back(exclusive);
    return reasonsOr(std::move(reasons), rule);
}

std::string redPointers(const TForm1& f, const form::CheckBox& self)
{
    if (lockedByOrderKind(f, self))
        return std::string(kConversionOnly);
    if (!self.isUsable())
        return "Nicht zusammen mit „Golf 4 Zeiger“.";
    if (twentyWithTransillumination(f))
        return "Bei einer Skala ab 20 km/h mit „Durchleuchttechnik“ immer dabei.";
    return "Nicht zusammen mit „Golf 4 Zeiger“. Bei einer Skala ab 20 km/h mit „Durchleuchttechnik“ immer "
           "dabei.";
}

std::string colour(const TForm1& f, const form::ComboBox& self, std::string_view optionCaption)
{
    if (lockedByOrderKind(f, self))
        return std::string(kConversionOnly);
    if (self.isUsable())
        return {};
    return "Erst „" + std::string(optionCaption) + "“ wählen.";
}

std::string whileTransillumination(const TForm1& f, std::string_view text)
{
    return f.RadioButton2.checked() ? std::string(text) : std::string();
}

std::string transilluminable(const TForm1& f)
{
    if (f.RadioButton2.checked())
        return "In der „Durchleuchttechnik“ enthalten.";
    if (f.RadioButton1.checked())
        return "Nicht zusammen mit „Normale Beleuchtung“.";
    return "In der „Durchleuchttechnik“ enthalten; nicht zusammen mit „Normale Beleuchtung“.";
}

// Options with no rule of their own, unavailable only while the conversion groups are locked.
std::string conversionOnly(const TForm1& f, const form::Control& self)
{
    return lockedByOrderKind(f, self) ? std::string(kConversionOnly) : std::string();
}

using Rule = std::function<std::string(const TForm1&)>;

const std::vector<std::pair<std::string_view, Rule>>& rules()
{
    static const std::vector<std::pair<std::string_view, Rule>> table = {
        {"CheckBox1", mfa},
        {"CheckBox6", reverseRunning},
        {"CheckBox3",
         [](const TForm1& f) { return pointerOption(f, f.CheckBox3, f.CheckBox4, "Zeigerspitzen LED"); }},
        {"CheckBox4",
         [](const TForm1& f) { return pointerOption(f, f.CheckBox4, f.CheckBox3, "Golf 4 Zeiger"); }},
        {"CheckBox8", [](const TForm1& f) { return redPointers(f, f.CheckBox8); }},
        {"CheckBox9", [](const TForm1& f) { return redPointers(f, f.CheckBox9); }},
        {"ComboBox9", [](const TForm1& f) { return colour(f, f.ComboBox9, "Golf 4 Zeiger"); }},
        {"ComboBox10", [](const TForm1& f) { return colour(f, f.ComboBox10, "Zeigerspitzen LED"); }},
        {"CheckBox5",
         [](const TForm1& f) { return whileTransillumination(f, "In der „Durchleuchttechnik“ enthalten."); }},
        {"ComboBox11",
         [](const TForm1& f) {
             return whileTransillumination(f, "Bei „Durchleuchttechnik“ sind die Tachoscheiben schwarz.");
         }},
        {"CheckBox10", transilluminable},
        {"CheckBox2", [](const TForm1& f) { return conversionOnly(f, f.CheckBox2); }},
        {"RadioButton1", [](const TForm1& f) { return conversionOnly(f, f.RadioButton1); }},
        {"RadioButton2", [](const TForm1& f) { return conversionOnly(f, f.RadioButton2); }},
        {"ComboBox6", [](const TForm1& f) { return conversionOnly(f, f.ComboBox6); }},
        {"ComboBox7", [](const TForm1& f) { return conversionOnly(f, f.ComboBox7); }},
        {"ComboBox8", [](const TForm1& f) { return conversionOnly(f, f.ComboBox8); }},
    };
    return table;
}

} // namespace

const std::vector<std::string_view>& explainedControls()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const auto& rule : rules())
            result.push_back(rule.first);
        return result;
    }();
    return names;
}

std::string explanation(const TForm1& form, std::string_view control)
{
    for (const auto& [name, rule] : rules()) {
        if (name == control)
            return rule(form);
    }
    return {};
}

} // namespace logic
