/*
 * Explains why an option is locked, forced or limited. Each explained control maps to a rule
 * function that reads the live state of TForm1 and returns Reasons: a sentence plus Facts that
 * pair a Condition with the value it must have. A rule checks the order-kind lock first, then the
 * option's own interlocks, then falls back to its general rule. explanation() joins the sentences
 * with spaces; reasons() gives the structured form; explainedControls() lists the names in table
 * order.
 */
#include "logic/explanations.h"

#include "form/tform1.h"
#include "form/windowdescription.h"
#include "logic/redzone.h"

#include <functional>
#include <utility>

namespace logic {

namespace {

using C = Condition;
using Reasons = std::vector<Reason>;

// Shared sentences; kZeroOnly can stand alone or begin a longer text, as in pointerOption.
constexpr std::string_view kConversionOnly = "Nur beim „Tachoumbau“ wählbar.";
constexpr std::string_view kZeroOnly = "Nur bei einer Skala ab 0 km/h möglich.";
constexpr std::string_view kForcedRed = "Bei einer Skala ab 20 km/h mit „Durchleuchttechnik“ immer dabei.";

// Moves the text and facts into the Reason, so callers can pass temporaries without extra copies.
Reason reason(std::string text, std::vector<Fact> facts)
{
    return {std::move(text), std::move(facts)};
}

// ComboBox1's index alone cannot tell an untouched box from a typed text that matched nothing;
// the end-speed list that its handler loaded last can.
bool scaleRulesOutExtras(const TForm1& f)
{
    // This builds ComboBox2's items with a line break after each one. It then compares the result
    // with Memo2, the list loaded for every scale start except "0 km/h". Memo1 and Memo2 differ
    // only in their last line (240 vs 260 km/h), so comparing the whole text tells them apart.
    std::string list;
    for (const std::string& item : f.ComboBox2.items())
        list += item + std::string(form::Memo::kLineBreak);
    // An empty ComboBox2 gives false, so an untouched form never counts as a 20 km/h scale.
    return !f.ComboBox2.items().empty() && list == f.Memo2.text();
}

bool twentyWithTransillumination(const TForm1& f)
{
    // Index 1 of ComboBox1 is "20km/h", and RadioButton2 is "Durchleuchttechnik".
    return f.ComboBox1.itemIndex() == 1 && f.RadioButton2.checked();
}

// In a dial-only order the conversion groups are locked; that is the first thing to change, so it
// is the only reason given then.
bool lockedByOrderKind(const TForm1& f, const form::Control& c)
{
    // RadioButton3 is "Tachoumbau". An unusable control counts as locked by the order kind only
    // while that button is unchecked.
    return !c.isUsable() && !f.RadioButton3.checked();
}

// The red-zone starts whose rule says `mfa`, as the window lists them, the unit said once at the
// end: "6500 und 6900 U/Min".
std::string redZoneStarts(Mfa mfa)
{
    // Reads the items from the static description, not from the live ComboBox3, so the wording
    // does not follow what the user has typed.
    const std::vector<std::string_view>& starts =
        form::findControl(TForm1::nameOf(&TForm1::ComboBox3))->items;
    std::vector<std::string_view> chosen;
    // This pairs kRedZone[i] with the i-th listed start and stops at the shorter of the two.
    for (std::size_t i = 0; i < kRedZone.size() && i < starts.size(); ++i) {
        if (kRedZone[i].mfa == mfa)
            chosen.push_back(starts[i]);
    }
    std::string text;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const bool last = i + 1 == chosen.size();
        if (i > 0)
            text += last ? " und " : ", ";
        // Only the last start keeps its unit. Three matches such as "4500 U/Min", "5500 U/Min" and
        // "6000 U/Min" become "4500, 5500 und 6000 U/Min". No match gives an empty string.
        text += last ? chosen[i] : chosen[i].substr(0, chosen[i].find(' '));
    }
    return text;
}

const std::string& mfaRule()
{
    // This is built once, on the first call, and then reused. The rule table is fixed, so the
    // sentence cannot go stale.
    static const std::string text = "Hängt vom Anfang des roten Bereichs ab: bei " + redZoneStarts(Mfa::Off) +
                                    " gibt es keine MFA Anzeige, bei " + redZoneStarts(Mfa::On) +
                                    " ist sie immer dabei.";
    return text;
}

Reason conversionOnlyReason()
{
    // The same two facts every time: the control is unusable and the order is not a conversion.
    return reason(std::string(kConversionOnly), {{C::Usable, false}, {C::ConversionOrder, false}});
}

// A rule is stated as it stands only while the window agrees with it. Where the interlocks have
// let the option free in spite of it (the last choice wins), the sentence says what locks it.
Reasons mfa(const TForm1& f)
{
    // While the MFA box is enabled, only the general rule applies, stated as usable.
    if (f.CheckBox1.enabled())
        return {reason(mfaRule(), {{C::Usable, true}})};
    const int index = f.ComboBox3.itemIndex();
    // The index is checked against kRedZone before it is used. No selection (-1) falls through to
    // the final sentence.
    if (index >= 0 && index < static_cast<int>(kRedZone.size())) {
        const std::string start = f.ComboBox3.items()[static_cast<std::size_t>(index)];
        if (kRedZone[static_cast<std::size_t>(index)].mfa == Mfa::Off)
            return {reason("Bei einem roten Bereich ab " + start + " gibt es keine MFA Anzeige.",
                           {{C::Usable, false}, {C::RedZoneWithoutMfa, true}, {C::Ticked, false}})};
        if (kRedZone[static_cast<std::size_t>(index)].mfa == Mfa::On)
            return {reason("Bei einem roten Bereich ab " + start + " ist die MFA Anzeige immer dabei.",
                           {{C::Usable, false}, {C::RedZoneWithMfa, true}, {C::Ticked, true}})};
    }
    // Reached when there is no valid selection, or when the rule for that start is neither Off nor
    // On.
    return {
        reason("Durch den zuletzt gewählten Anfang des roten Bereichs festgelegt.", {{C::Usable, false}})};
}

Reasons reverseRunning(const TForm1& f)
{
    const Reason rule = reason("Nicht möglich bei Tachos von VDO und bei einer Skala ab 20 km/h.",
                               {{C::Usable, true}, {C::MakerVdo, false}, {C::ScaleFromTwenty, false}});
    // The order-kind lock comes first, so a dial-only order gives only that one reason.
    if (lockedByOrderKind(f, f.CheckBox6))
        return {conversionOnlyReason()};
    const bool vdo = f.ComboBox5.itemIndex() == 0;
    if (f.CheckBox6.isUsable()) {
        // The option is still free, but a choice already made means the interlock will lock it;
        // ComboBox5 index 0 is "VDO".
        if (vdo || f.ComboBox1.itemIndex() == 1)
            return {reason("Wird gesperrt, sobald „VDO“ oder „20km/h“ gewählt wird.", {{C::Usable, true}})};
        return {rule};
    }
    Reasons reasons;
    if (vdo)
        reasons.push_back(reason("Nicht möglich, wenn der Tacho vom Hersteller VDO ist.",
                                 {{C::Usable, false}, {C::MakerVdo, true}}));
    if (scaleRulesOutExtras(f))
        reasons.push_back(reason(std::string(kZeroOnly), {{C::Usable, false}, {C::ScaleFromZero, false}}));
    // Locked with neither a VDO maker nor the 20 km/h list loaded: there is nothing specific to
    // name, so the general rule stands.
    return reasons.empty() ? Reasons{rule} : reasons;
}

// Shared by the Golf 4 pointers and the pointer-tip LEDs, which exclude each other. `other` is the
// opposite box, and `otherTicked` is the Condition that describes it.
Reasons pointerOption(const TForm1& f, const form::CheckBox& self, const form::CheckBox& other,
                      std::string_view otherCaption, Condition otherTicked)
{
    const std::string quoted = "„" + std::string(otherCaption) + "“";
    const std::string exclusive = "Nicht zusammen mit " + quoted + ".";
    const Reason rule = reason(std::string(kZeroOnly) + " " + exclusive,
                               {{C::Usable, true}, {C::ScaleFromTwenty, false}, {otherTicked, false}});
    if (lockedByOrderKind(f, self))
        return {conversionOnlyReason()};
    if (self.isUsable()) {
        if (other.checked() || f.ComboBox1.itemIndex() == 1)
            return {reason("Wird gesperrt, sobald " + quoted + " angehakt oder „20km/h“ gewählt wird.",
                           {{C::Usable, true}})};
        return {rule};
    }
    Reasons reasons;
    if (scaleRulesOutExtras(f))
        reasons.push_back(reason(std::string(kZeroOnly), {{C::Usable, false}, {C::ScaleFromZero, false}}));
    // A box that is ticked yet locked was ticked before the other one; otherwise it also reports
    // that it is unticked. The scale reason and this one can both apply, and explanation() then
    // joins them with a space.
    if (other.checked() && self.checked())
        reasons.push_back(
            reason("Gesperrt, weil " + quoted + " angehakt ist.", {{C::Usable, false}, {otherTicked, true}}));
    else if (other.checked())
        reasons.push_back(reason(exclusive, {{C::Usable, false}, {otherTicked, true}, {C::Ticked, false}}));
    return reasons.empty() ? Reasons{rule} : reasons;
}

Reasons redPointers(const TForm1& f, const form::CheckBox& self)
{
    if (lockedByOrderKind(f, self))
        return {conversionOnlyReason()};
    Reasons reasons;
    // Both CheckBox8 and CheckBox9 use this, and both are tied only to the Golf 4 pointers
    // (CheckBox3).
    if (!self.isUsable() && self.checked())
        reasons.push_back(reason("Gesperrt, weil „Golf 4 Zeiger“ angehakt ist.",
                                 {{C::Usable, false}, {C::Golf4Pointers, true}}));
    else if (!self.isUsable())
        reasons.push_back(reason("Nicht zusammen mit „Golf 4 Zeiger“.",
                                 {{C::Usable, false}, {C::Golf4Pointers, true}, {C::Ticked, false}}));
    // This stacks onto a lock reason instead of replacing it, so one control can carry both.
    if (twentyWithTransillumination(f))
        reasons.push_back(
            reason(std::string(kForcedRed),
                   {{C::ScaleFromTwenty, true}, {C::Transillumination, true}, {C::Ticked, true}}));
    if (!reasons.empty())
        return reasons;
    // While the Golf 4 notice is open the pointers are ticked and this option is not locked yet.
    if (f.CheckBox3.checked())
        return {reason("Wird gesperrt, sobald „Golf 4 Zeiger“ angehakt wird. " + std::string(kForcedRed),
                       {{C::Usable, true}})};
    return {reason("Nicht zusammen mit „Golf 4 Zeiger“. " + std::string(kForcedRed),
                   {{C::Usable, true}, {C::Golf4Pointers, false}})};
}

Reasons colour(const TForm1& f, const form::ComboBox& self, std::string_view optionCaption,
               Condition optionTicked)
{
    if (lockedByOrderKind(f, self))
        return {conversionOnlyReason()};
    // A usable colour box has nothing to explain, so it returns no reasons and explanation()
    // yields an empty string.
    if (self.isUsable())
        return {};
    return {reason("Erst „" + std::string(optionCaption) + "“ wählen.",
                   {{C::Usable, false}, {optionTicked, false}})};
}

// Only transillumination forces the dials; without it there is no reason to give.
Reasons dials(const TForm1& f)
{
    if (!f.RadioButton2.checked())
        return {};
    return {reason("In der „Durchleuchttechnik“ enthalten.",
                   {{C::Usable, false}, {C::Transillumination, true}, {C::Ticked, true}})};
}

Reasons dialColour(const TForm1& f)
{
    if (!f.RadioButton2.checked())
        return {};
    return {reason("Bei „Durchleuchttechnik“ sind die Tachoscheiben schwarz.",
                   {{C::Usable, false}, {C::Transillumination, true}, {C::BlackDials, true}})};
}

Reasons transilluminable(const TForm1& f)
{
    // This reuses the dials sentence and facts. With neither lighting chosen, the text states both
    // rules without marking the control as locked.
    if (f.RadioButton2.checked())
        return dials(f);
    if (f.RadioButton1.checked())
        return {reason("Nicht zusammen mit „Normale Beleuchtung“.",
                       {{C::NormalLighting, true}, {C::Ticked, false}})};
    return {reason("In der „Durchleuchttechnik“ enthalten; nicht zusammen mit „Normale Beleuchtung“.",
                   {{C::NormalLighting, false}, {C::Transillumination, false}})};
}

// Options with no rule of their own, unavailable only while the conversion groups are locked.
Reasons conversionOnly(const TForm1& f, const form::Control& self)
{
    // Used for controls whose only restriction is the order kind.
    return lockedByOrderKind(f, self) ? Reasons{conversionOnlyReason()} : Reasons{};
}

using Rule = std::function<Reasons(const TForm1&)>;

const std::vector<std::pair<std::string_view, Rule>>& rules()
{
    // A function-local static, built on first use. std::function holds both plain rule functions
    // and lambdas that fix which controls a shared rule reads. The table's order is the order
    // explainedControls() reports.
    static const std::vector<std::pair<std::string_view, Rule>> table = {
        {TForm1::nameOf(&TForm1::CheckBox1), mfa},
        {TForm1::nameOf(&TForm1::CheckBox6), reverseRunning},
        {TForm1::nameOf(&TForm1::CheckBox3),
         [](const TForm1& f) {
             return pointerOption(f, f.CheckBox3, f.CheckBox4, "Zeigerspitzen LED", C::PointerTipLeds);
         }},
        {TForm1::nameOf(&TForm1::CheckBox4),
         [](const TForm1& f) {
             return pointerOption(f, f.CheckBox4, f.CheckBox3, "Golf 4 Zeiger", C::Golf4Pointers);
         }},
        {TForm1::nameOf(&TForm1::CheckBox8), [](const TForm1& f) { return redPointers(f, f.CheckBox8); }},
        {TForm1::nameOf(&TForm1::CheckBox9), [](const TForm1& f) { return redPointers(f, f.CheckBox9); }},
        {TForm1::nameOf(&TForm1::ComboBox9),
         [](const TForm1& f) { return colour(f, f.ComboBox9, "Golf 4 Zeiger", C::Golf4Pointers); }},
        {TForm1::nameOf(&TForm1::ComboBox10),
         [](const TForm1& f) { return colour(f, f.ComboBox10, "Zeigerspitzen LED", C::PointerTipLeds); }},
        {TForm1::nameOf(&TForm1::CheckBox5), dials},
        {TForm1::nameOf(&TForm1::ComboBox11), dialColour},
        {TForm1::nameOf(&TForm1::CheckBox10), transilluminable},
        {TForm1::nameOf(&TForm1::CheckBox2), [](const TForm1& f) { return conversionOnly(f, f.CheckBox2); }},
        {TForm1::nameOf(&TForm1::RadioButton1),
         [](const TForm1& f) { return conversionOnly(f, f.RadioButton1); }},
        {TForm1::nameOf(&TForm1::RadioButton2),
         [](const TForm1& f) { return conversionOnly(f, f.RadioButton2); }},
        {TForm1::nameOf(&TForm1::ComboBox6), [](const TForm1& f) { return conversionOnly(f, f.ComboBox6); }},
        {TForm1::nameOf(&TForm1::ComboBox7), [](const TForm1& f) { return conversionOnly(f, f.ComboBox7); }},
        {TForm1::nameOf(&TForm1::ComboBox8), [](const TForm1& f) { return conversionOnly(f, f.ComboBox8); }},
    };
    return table;
}

} // namespace

const std::vector<std::string_view>& explainedControls()
{
    // Built once from the rule table, so the list and the lookups in reasons() can never disagree.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const auto& rule : rules())
            result.push_back(rule.first);
        return result;
    }();
    return names;
}

std::vector<Reason> reasons(const TForm1& form, std::string_view control)
{
    // A linear search; a name without a rule, or one that is unknown, gives an empty list.
    for (const auto& [name, rule] : rules()) {
        if (name == control)
            return rule(form);
    }
    return {};
}

std::string explanation(const TForm1& form, std::string_view control)
{
    std::string text;
    // Sentences join with a single space and keep the rule's order; no reasons means an empty
    // string.
    for (const Reason& reason : reasons(form, control)) {
        if (!text.empty())
            text += ' ';
        text += reason.text;
    }
    return text;
}

} // namespace logic
