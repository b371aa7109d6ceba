// The editable combo box: completion of typed characters, Backspace, picks, and code writes of the
// index and the item list, each with the number of change events it raises.

#include "changecounter.h"
#include "form/combobox.h"
#include "form/groupbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using form::Property;
using Items = std::vector<std::string>;

namespace {

// Shared item lists. "0 km/h" and "20km/h" differ in spacing and length. kLightColours holds
// characters that take more than one byte in UTF-8, which the character-count cases rely on.
const Items kStartSpeeds = {"0 km/h", "20km/h"};
const Items kRedZoneStarts = {"4500 U/Min", "5500 U/Min", "6000 U/Min", "6500 U/Min", "6900 U/Min"};
const Items kEndSpeeds0 = {"200 km/h", "220 km/h", "240 km/h"};
const Items kLightColours = {"Blau", "Weiß", "Rot", "Grün"};

// One user action on the box.
struct Op {
    // Which fields count depends on the kind: `character` for Type, `start` for Select and as the
    // index for Pick, `length` for Select, `text` for Paste.
    enum Kind { Type, Backspace, Delete, Pick, Select, Paste } kind;
    char32_t character = 0;
    std::size_t start = 0;
    std::size_t length = 0;
    const char* text = "";
};

Op type(char32_t c)
{
    return {Op::Type, c};
}
Op backspace()
{
    return {Op::Backspace};
}
Op del()
{
    return {Op::Delete};
}
// The item index travels in `start`; apply converts it back to int for userPick.
Op pick(std::size_t i)
{
    return {Op::Pick, 0, i};
}
Op select(std::size_t start, std::size_t length)
{
    return {Op::Select, 0, start, length};
}
Op paste(const char* text)
{
    return {Op::Paste, 0, 0, 0, text};
}

// One Type per character, so each one is a separate key event that may raise its own change.
std::vector<Op> typeAll(std::u32string_view text)
{
    std::vector<Op> ops;
    for (char32_t c : text)
        ops.push_back(type(c));
    return ops;
}

void apply(form::ComboBox& box, const Op& op)
{
    switch (op.kind) {
    case Op::Type:
        box.userType(op.character);
        break;
    case Op::Backspace:
        box.userBackspace();
        break;
    case Op::Delete:
        box.userDelete();
        break;
    case Op::Pick:
        box.userPick(static_cast<int>(op.start));
        break;
    case Op::Select:
        box.userSelect(op.start, op.length);
        break;
    case Op::Paste:
        box.userPaste(op.text);
        break;
    }
}

struct TypingCase {
    const char* name;
    Items items;
    // For example, a pick(0) in setup leaves the whole picked text highlighted before the keys are
    // pressed.
    std::vector<Op> setup; // changes raised here are not counted
    std::vector<Op> keys;
    std::string expectedText;
    std::size_t expectedSelectionStart;
    std::size_t expectedSelectionLength;
    int expectedIndex;
    int expectedChanges;
};

class Typing : public testing::TestWithParam<TypingCase> {};

TEST_P(Typing, FollowsTheCompletionRule)
{
    const TypingCase& c = GetParam();
    form::ComboBox box("ComboBox1");
    box.setItems(c.items);
    int changes = 0;
    // -2 matches no expected index in any row, so a handler that never ran cannot pass the check
    // at the end.
    int indexSeenInHandler = -2;
    box.OnChange = [&](form::Control* sender) {
        EXPECT_EQ(sender, &box);
        ++changes;
        indexSeenInHandler = box.itemIndex();
    };
    for (const Op& op : c.setup)
        apply(box, op);
    // Setup changes are discarded here; only the changes raised by `keys` are compared.
    changes = 0;
    for (const Op& op : c.keys)
        apply(box, op);

    EXPECT_EQ(box.text(), c.expectedText);
    // Positions and lengths count characters. For "CaseIgnoredTypedCaseKept", "weiß" gives a
    // selection of 1 and 3, even though ß takes two bytes.
    EXPECT_EQ(box.selectionStart(), c.expectedSelectionStart);
    EXPECT_EQ(box.selectionLength(), c.expectedSelectionLength);
    EXPECT_EQ(box.itemIndex(), c.expectedIndex);
    EXPECT_EQ(changes, c.expectedChanges);
    if (changes > 0) { // the handler runs once the box holds its new state
        EXPECT_EQ(indexSeenInHandler, c.expectedIndex);
    }
}

// Worked rows. Typing '2' among kStartSpeeds fills in "20km/h" (index 1): the typed character
// stays and the other 5 are highlighted, giving (1,5). Typing "65" moves from "6000 U/Min" to
// "6500 U/Min", so the item changes twice and raises twice. Typing "20" stays on the same item and
// raises once. Matching ignores case, but the typed characters keep their own case: 'Ä' picks "äh"
// (index 1) and the text reads "Äh". Typing 'a' skips "Äpfel" and matches "Apfel".
INSTANTIATE_TEST_SUITE_P(
    Completion, Typing,
    testing::Values(
        TypingCase{"TwoIntoEmptyStartSpeed", kStartSpeeds, {}, {type(U'2')}, "20km/h", 1, 5, 1, 1},
        TypingCase{"ZeroIntoEmptyStartSpeed", kStartSpeeds, {}, {type(U'0')}, "0 km/h", 1, 5, 0, 1},
        TypingCase{"SixIntoRedZoneStart", kRedZoneStarts, {}, {type(U'6')}, "6000 U/Min", 1, 9, 2, 1},
        TypingCase{"SecondCharacterNarrowsToLaterItem",
                   kRedZoneStarts,
                   {},
                   typeAll(U"65"),
                   "6500 U/Min",
                   2,
                   8,
                   3,
                   2},
        TypingCase{"SameItemAgainRaisesNothingMore", kStartSpeeds, {}, typeAll(U"20"), "20km/h", 2, 4, 1, 1},
        TypingCase{"WholeItemTypedRaisesOnce", kStartSpeeds, {}, typeAll(U"20km/h"), "20km/h", 6, 0, 1, 1},
        TypingCase{"FirstMatchInListOrder", kEndSpeeds0, {}, {type(U'2')}, "200 km/h", 1, 7, 0, 1},
        TypingCase{
            "NextCharacterMovesOnInListOrder", kEndSpeeds0, {}, typeAll(U"22"), "220 km/h", 2, 6, 1, 2},
        TypingCase{"CaseIgnoredTypedCaseKept", kLightColours, {}, {type(U'w')}, "weiß", 1, 3, 1, 1},
        TypingCase{"UpperCaseUmlautInsideWord", kLightColours, {}, typeAll(U"grÜ"), "grÜn", 3, 1, 3, 1},
        TypingCase{
            "LowerUmlautMatchesUpperItem", Items{"Blau", "Äpfel"}, {}, {type(U'ä')}, "äpfel", 1, 4, 1, 1},
        TypingCase{
            "UpperUmlautTakesFirstOfBothCases", Items{"Zug", "äh", "Äh"}, {}, {type(U'Ä')}, "Äh", 1, 1, 1, 1},
        TypingCase{
            "UmlautIsNotItsBaseLetter", Items{"Äpfel", "Apfel"}, {}, {type(U'a')}, "apfel", 1, 4, 1, 1},
        TypingCase{"SelectAllThenTypeOverPickedItem",
                   kStartSpeeds,
                   {pick(0), select(6, 0)},
                   {select(0, 6), type(U'2')},
                   "20km/h",
                   1,
                   5,
                   1,
                   1},
        TypingCase{
            "PickedItemStandsHighlighted", kStartSpeeds, {pick(0)}, {type(U'2')}, "20km/h", 1, 5, 1, 1},
        TypingCase{"UserHighlightDropsTheRestFromTheCandidate",
                   kStartSpeeds,
                   {pick(0)},
                   {select(0, 1), type(U'2')},
                   "20km/h",
                   1,
                   5,
                   1,
                   1},
        TypingCase{"NothingHighlightedUsesWholeText",
                   kRedZoneStarts,
                   {type(U'6'), select(10, 0)},
                   {type(U'5')},
                   "6000 U/Min5",
                   11,
                   0,
                   -1,
                   1},
        TypingCase{"CaretInsideTextStillUsesWholeText",
                   kStartSpeeds,
                   {type(U'2'), select(1, 0)},
                   {type(U'0')},
                   "200km/h",
                   2,
                   0,
                   -1,
                   1},
        TypingCase{"NoMatchTypesAndRaises", kStartSpeeds, {}, {type(U'x')}, "x", 1, 0, -1, 1},
        TypingCase{"NoMatchEveryKeyRaises", kStartSpeeds, {}, typeAll(U"xy"), "xy", 2, 0, -1, 2},
        TypingCase{"NoMatchReplacesHighlightedRest", kStartSpeeds, {}, typeAll(U"2x"), "2x", 2, 0, -1, 2},
        TypingCase{"NoMatchTypesAtCaret",
                   kStartSpeeds,
                   {type(U'x'), type(U'z'), select(1, 0)},
                   {type(U'y')},
                   "xyz",
                   2,
                   0,
                   -1,
                   1},
        TypingCase{
            "BackspaceRemovesHighlightedPart", kStartSpeeds, {}, {type(U'2'), backspace()}, "2", 1, 0, -1, 2},
        TypingCase{"BackspaceThenSameCharacterSelectsAgain",
                   kStartSpeeds,
                   {type(U'2')},
                   {backspace(), type(U'0')},
                   "20km/h",
                   2,
                   4,
                   1,
                   2},
        TypingCase{"BackspaceRemovesCharacterBeforeCaret",
                   kStartSpeeds,
                   {type(U'x'), type(U'y')},
                   {backspace()},
                   "x",
                   1,
                   0,
                   -1,
                   1},
        TypingCase{"BackspaceClearsPickedItem", kStartSpeeds, {pick(1)}, {backspace()}, "", 0, 0, -1, 1},
        TypingCase{"BackspaceOnEmptyTextStillRaisesOnce", kStartSpeeds, {}, {backspace()}, "", 0, 0, -1, 1},
        TypingCase{"BackspaceCountsCharactersNotBytes",
                   kLightColours,
                   {pick(1), select(4, 0)},
                   {backspace()},
                   "Wei",
                   3,
                   0,
                   -1,
                   1},
        TypingCase{"DeleteRemovesCharacterAfterCaret",
                   kLightColours,
                   {pick(3), select(2, 0)},
                   {del()},
                   "Grn",
                   2,
                   0,
                   -1,
                   1},
        TypingCase{"PasteReplacesHighlightWithoutCompletion",
                   kStartSpeeds,
                   {pick(0)},
                   {paste("20km/h")},
                   "20km/h",
                   6,
                   0,
                   -1,
                   1},
        TypingCase{
            "PastedLineBreaksBecomeSpaces", kStartSpeeds, {}, {paste("a\r\nb\nc")}, "a b c", 5, 0, -1, 1}),
    [](const testing::TestParamInfo<TypingCase>& row) { return std::string(row.param.name); });

// A pick copies the item into the text and raises once. An index outside the list, here 7 of 4
// items, changes nothing and raises nothing.
TEST(ComboBoxPick, SetsTextAndRaisesOnce)
{
    form::ComboBox box("ComboBox5");
    box.setItems({"VDO", "TRW", "Motometer", "Unbekannt"});
    int changes = 0;
    box.OnChange = [&](form::Control*) { ++changes; };
    box.userPick(2);
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(box.text(), "Motometer");
    EXPECT_EQ(changes, 1);
    box.userPick(7); // not an item of the list
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(ComboBoxUsability, UserActionsIgnoredInsideDisabledGroupCodeWritesStillWork)
{
    form::GroupBox group("GroupBox4");
    form::ComboBox box("ComboBox9");
    box.setParent(&group);
    box.setItems({"Rot", "Blau"});
    box.setItemIndex(0);
    int changes = 0;
    box.OnChange = [&](form::Control*) { ++changes; };

    // Runs twice: first locked through the group, then through the box's own flag. Both are
    // enabled again first, so only one lock is in force at a time.
    for (form::Control* disabled : std::vector<form::Control*>{&group, &box}) {
        group.setEnabled(true);
        box.setEnabled(true);
        disabled->setEnabled(false);
        box.userPick(1);
        box.userType(U'b');
        box.userBackspace();
        box.userDelete();
        box.userPaste("x");
        EXPECT_EQ(box.itemIndex(), 0) << disabled->name();
        EXPECT_EQ(box.text(), "Rot") << disabled->name();
        EXPECT_EQ(changes, 0) << disabled->name();
    }

    // A code write selects the item and copies its text, but never raises OnChange.
    box.setItemIndex(1);
    EXPECT_EQ(box.itemIndex(), 1);
    EXPECT_EQ(box.text(), "Blau");
    EXPECT_EQ(changes, 0);
}

// Code writes: none of them raises the change event; the notifications are those of real changes.
struct CodeWriteCase {
    const char* name;
    std::vector<Op> setup;
    // The index passed to setItemIndex.
    int write;
    int expectedIndex;
    std::string expectedText;
    std::ptrdiff_t expectedIndexNotifications;
    std::ptrdiff_t expectedTextNotifications;
};

class ItemIndexWrite : public testing::TestWithParam<CodeWriteCase> {};

TEST_P(ItemIndexWrite, NeverRaisesAndChangesOnlyWhatDiffers)
{
    const CodeWriteCase& c = GetParam();
    form::ComboBox box("ComboBox6");
    box.setItems(kLightColours);
    for (const Op& op : c.setup)
        apply(box, op);
    int changes = 0;
    box.OnChange = [&](form::Control*) { ++changes; };
    ChangeCounter counter;
    // Attached after setup, so only the write's own notifications are counted.
    box.setListener(&counter);

    box.setItemIndex(c.write);

    EXPECT_EQ(box.itemIndex(), c.expectedIndex);
    EXPECT_EQ(box.text(), c.expectedText);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(counter.count("ComboBox6", Property::ItemIndex), c.expectedIndexNotifications);
    EXPECT_EQ(counter.count("ComboBox6", Property::Text), c.expectedTextNotifications);
}

// MinusOneOverTypedTextKeepsIt: the typed "x" matched nothing, so the index is already -1 and
// nothing changes. CurrentIndexKeepsTypedCase: 'w' completed to "weiß" at index 1, so writing 1
// leaves the typed case alone. An index of 9, past the 4 items, acts like -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemIndexWrite,
    testing::Values(CodeWriteCase{"SelectsItemOfEmptyBox", {}, 2, 2, "Rot", 1, 1},
                    CodeWriteCase{"MovesSelection", {pick(0)}, 3, 3, "Grün", 1, 1},
                    CodeWriteCase{"MinusOneClearsSelectionAndText", {pick(1)}, -1, -1, "", 1, 1},
                    CodeWriteCase{"MinusOneOverTypedTextKeepsIt", {type(U'x')}, -1, -1, "x", 0, 0},
                    CodeWriteCase{"CurrentIndexKeepsTypedCase", {type(U'w')}, 1, 1, "weiß", 0, 0},
                    CodeWriteCase{"CurrentIndexChangesNothing", {pick(2)}, 2, 2, "Rot", 0, 0},
                    CodeWriteCase{"IndexPastListSelectsNothing", {pick(2)}, 9, -1, "", 1, 1},
                    CodeWriteCase{"IndexPastListOnEmptySelectionKeepsText", {type(U'x')}, 9, -1, "x", 0, 0}),
    [](const testing::TestParamInfo<CodeWriteCase>& row) { return std::string(row.param.name); });

struct DataListCase {
    const char* name;
    std::string dataList;
    Items expectedItems;
};

class ListFromDataList : public testing::TestWithParam<DataListCase> {};

// The box starts with "240 km/h" picked at index 2. Reloading the list drops the selection but
// keeps that text, and raises no change event.
TEST_P(ListFromDataList, OneItemPerLineNothingSelectedTextKept)
{
    const DataListCase& c = GetParam();
    form::ComboBox box("ComboBox2");
    box.setItems(kEndSpeeds0);
    box.userPick(2);
    int changes = 0;
    box.OnChange = [&](form::Control*) { ++changes; };

    box.setItemsFromText(c.dataList);

    EXPECT_EQ(box.items(), c.expectedItems);
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), "240 km/h");
    EXPECT_EQ(changes, 0);
}

// Lines are split at "\r\n". A final break adds no empty item, but "\r\n" alone is one empty line,
// while an empty text gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFromDataList,
    testing::Values(DataListCase{"FinalLineBreakMakesNoItem",
                                 "200 km/h\r\n220 km/h\r\n260 km/h\r\n",
                                 {"200 km/h", "220 km/h", "260 km/h"}},
                    DataListCase{"WithoutFinalLineBreak", "Schwarz", {"Schwarz"}},
                    DataListCase{"SameListAgain", "200 km/h\r\n220 km/h\r\n240 km/h\r\n", kEndSpeeds0},
                    DataListCase{"EmptyLineIsAnItem", "\r\n", {""}},
                    DataListCase{"EmptyTextEmptiesList", "", {}},
                    DataListCase{"UmlautsKept", "Weiß\r\nGrün\r\n", {"Weiß", "Grün"}}),
    [](const testing::TestParamInfo<DataListCase>& row) { return std::string(row.param.name); });

// The identical list raises no Items notification, but the selection is still dropped, giving one
// ItemIndex notification; the text stays. The second reload finds the index already at -1, so
// nothing is notified.
TEST(ComboBoxList, ReplacingWithSameListNotifiesOnlyTheLostSelection)
{
    form::ComboBox box("ComboBox7");
    box.setItems({"Weiß", "Blau"});
    box.setItemIndex(1);
    ChangeCounter counter;
    box.setListener(&counter);
    box.setItemsFromText("Weiß\r\nBlau\r\n");
    EXPECT_EQ(counter.count("ComboBox7", Property::Items), 0);
    EXPECT_EQ(counter.count("ComboBox7", Property::ItemIndex), 1);
    EXPECT_EQ(counter.count("ComboBox7", Property::Text), 0);
    counter.clear();
    box.setItemsFromText("Weiß\r\nBlau\r\n");
    EXPECT_TRUE(counter.changes.empty());
}

TEST(ComboBoxList, ReplacingTheOnlyItemLeavesNothingSelectedUntilSelectedAgain)
{
    form::ComboBox box("ComboBox4");
    box.setItems({" "});
    box.userPick(0);
    int changes = 0;
    box.OnChange = [&](form::Control*) { ++changes; };

    // Replacing the selected item drops the selection and keeps the old text " ", without raising
    // OnChange.
    box.setItem(0, "7000 U/Min");
    EXPECT_EQ(box.items(), Items{"7000 U/Min"});
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), " ");

    box.setItemIndex(0);
    EXPECT_EQ(box.itemIndex(), 0);
    EXPECT_EQ(box.text(), "7000 U/Min");

    // The same text again still drops the selection, as a real item replacement does.
    box.setItem(0, "7000 U/Min");
    EXPECT_EQ(box.itemIndex(), -1);
    box.setItemIndex(0);
    EXPECT_EQ(box.text(), "7000 U/Min");
    EXPECT_EQ(changes, 0);
}

} // namespace
