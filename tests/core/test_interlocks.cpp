// The option interlocks, driven the way a user drives them: picks, typed characters and clicks on
// the model, with the cascades that code writes of Checked raise.

#include "changecounter.h"
#include "fakeplatform.h"
#include "form/tform1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Items = std::vector<std::string>;

namespace {

// The notice texts are compared exactly with what the fake platform recorded. Any change to a
// handler's wording must be made here as well.
const char* const kGolf4Notice = "Golf 4 Zeiger müssen selbst bei Ebay besorgt werden!";
const char* const kVdoNotice = "Info: Nicht möglich wenn der Tacho vom Hersteller VDO ist";

// The two end-speed lists differ only in their last item, 240 against 260.
const Items kEndSpeeds0 = {"200 km/h", "220 km/h", "240 km/h"};
const Items kEndSpeeds20 = {"200 km/h", "220 km/h", "260 km/h"};
// These lists equal the lines of Memo1, Memo2 and Memo4 to Memo7 in the initial-state tests.
const Items kBackgroundsNormal = {"Weiß", "Blau", "Rot", "Grün", "Gelb"};
const Items kDigitsNormal = {"Schwarz"};
// In inverted mode the background list shrinks to "Schwarz", and the digit list gets the five
// colours in a different order.
const Items kBackgroundsInverted = {"Schwarz"};
const Items kDigitsInverted = {"Rot", "Grün", "Blau", "Gelb", "Weiß"};

// GroupBox2 and GroupBox4 start disabled. Most tests therefore call conversion() first, and that
// user click on RadioButton3 enables both groups.
class Interlocks : public testing::Test {
protected:
    void conversion() { form.RadioButton3.userClick(); }
    // A pick, then typed characters ("\b" for Backspace) in a combo box, as the user makes them.
    static void enter(form::ComboBox& box, int pick, std::u32string_view typed)
    {
        // A negative pick means the user only types. Each char32_t is one keystroke, and U'\b'
        // stands for Backspace.
        if (pick >= 0)
            box.userPick(pick);
        for (char32_t c : typed) {
            if (c == U'\b')
                box.userBackspace();
            else
                box.userType(c);
        }
    }

    FakePlatform p;
    TForm1 form{p.platform};
};

// CheckBox10 is ticked first so that the conversion's unticking can be seen. runs counts the
// handler runs caused by the user click.
TEST_F(Interlocks, ConversionUnlocksBothGroupsAndUnticksTheDialBoxes)
{
    int runs = 0;
    countRuns(form.RadioButton3.OnClick, runs);
    form.CheckBox10.userClick();
    conversion();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(form.RadioButton3.checked());
    EXPECT_FALSE(form.RadioButton4.checked());
    EXPECT_TRUE(form.GroupBox2.enabled());
    EXPECT_TRUE(form.GroupBox4.enabled());
    EXPECT_FALSE(form.CheckBox5.checked());
    EXPECT_FALSE(form.CheckBox10.checked());
    for (form::Control* c :
         std::vector<form::Control*>{&form.RadioButton1, &form.CheckBox2, &form.ComboBox7, &form.Label9,
                                     &form.CheckBox3, &form.CheckBox8, &form.Label33})
        EXPECT_TRUE(c->isUsable()) << c->name();
    // These two stay unusable although their group is now enabled, because their own enabled flag
    // is still false.
    EXPECT_FALSE(form.ComboBox9.isUsable());
    EXPECT_FALSE(form.CheckBox7.isUsable());

    // A second click on the checked button runs nothing: the dial box ticked since stays ticked.
    form.CheckBox5.userClick();
    form.RadioButton3.userClick();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(form.CheckBox5.checked());
}

// RadioButton4 starts checked, so the click runs nothing. CheckBox5, unticked by the user just
// before, stays unticked, although the dial-only handler would tick it again.
TEST_F(Interlocks, ClickingTheCheckedDialOnlyButtonRunsNothing)
{
    int runs = 0;
    countRuns(form.RadioButton4.OnClick, runs);
    form.CheckBox5.userClick();
    form.RadioButton4.userClick();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(form.CheckBox5.checked());
}

// The start of the speed scale. Before the action, in conversion mode: "Golf 4 Zeiger" and
// reverse running are ticked and an end speed of the 0 km/h list is chosen.
struct SpeedCase {
    // expectedRuns counts the handler runs. A pick runs the handler even when it repeats the
    // selected item (PickZero counts 1), and every later keystroke that changes the match adds
    // one.
    const char* name;
    int pick;
    std::u32string typed;
    bool zeroBranch; // the one taken last
    // Once the non-zero branch has run, a later zero branch does not tick CheckBox6 again. That is
    // why ClearedThenTypedZero and TwentyBackToZero end with false.
    bool reverseKept;
    int expectedRuns;
};

class SpeedScale : public Interlocks, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedScale, SwitchesTheEndSpeedListAndTheExtras)
{
    const SpeedCase& c = GetParam();
    // Setup: conversion, start speed "0 km/h", end speed "240 km/h", and CheckBox3 and CheckBox6
    // ticked. Ticking CheckBox3 disables CheckBox4.
    conversion();
    form.ComboBox1.userPick(0);
    form.ComboBox2.userPick(2);
    form.CheckBox3.userClick();
    form.CheckBox6.userClick();
    ASSERT_TRUE(form.CheckBox3.checked());
    ASSERT_TRUE(form.CheckBox6.checked());
    ASSERT_FALSE(form.CheckBox4.enabled());
    // Both setup clicks showed notices. Taking the count only now means that only notices raised
    // by the case itself are compared.
    const std::size_t notices = p.messages.shown.size();
    int runs = 0;
    countRuns(form.ComboBox1.OnChange, runs);

    enter(form.ComboBox1, c.pick, c.typed);

    EXPECT_EQ(runs, c.expectedRuns);
    // The list is installed again even when the zero branch already had it, so the selection is
    // always reset to -1.
    EXPECT_EQ(form.ComboBox2.items(), c.zeroBranch ? kEndSpeeds0 : kEndSpeeds20);
    EXPECT_EQ(form.ComboBox2.itemIndex(), -1);
    EXPECT_EQ(form.ComboBox2.text(), "240 km/h"); // the old text stays, though nothing is selected
    // The zero branch enables CheckBox4 even though CheckBox3 is ticked, lifting the lock that the
    // CheckBox3 click had set.
    for (form::CheckBox* b : {&form.CheckBox3, &form.CheckBox4, &form.CheckBox6})
        EXPECT_EQ(b->enabled(), c.zeroBranch) << b->name();
    // CheckBox3 keeps its tick in every case. CheckBox6 loses its tick whenever the non-zero
    // branch ran.
    EXPECT_TRUE(form.CheckBox3.checked());
    EXPECT_EQ(form.CheckBox6.checked(), c.reverseKept);
    EXPECT_EQ(p.messages.shown.size(), notices); // unticking reverse running tells nothing
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeedScale,
                         testing::Values(SpeedCase{"PickZero", 0, U"", true, true, 1},
                                         SpeedCase{"PickTwenty", 1, U"", false, false, 1},
                                         SpeedCase{"TypedTwenty", -1, U"2", false, false, 1},
                                         SpeedCase{"ClearedThenTypedZero", -1, U"\b0", true, false, 2},
                                         SpeedCase{"TypedNoMatch", -1, U"x", false, false, 1},
                                         SpeedCase{"ZeroThenNoMatch", 0, U"x", false, false, 2},
                                         SpeedCase{"ZeroThenBackspace", 0, U"\b", false, false, 2},
                                         SpeedCase{"TwentyBackToZero", 1, U"0", true, false, 2}),
                         [](const testing::TestParamInfo<SpeedCase>& row) {
                             return std::string(row.param.name);
                         });

// Typing '2' completes to item 1 and highlights the rest: "2" is kept, and "0km/h" (5 characters,
// from position 1) is selected.
TEST_F(Interlocks, TypingTwoIntoTheEmptyStartSpeedRaisesItsHandlerOnce)
{
    int runs = 0;
    countRuns(form.ComboBox1.OnChange, runs);
    form.ComboBox1.userType(U'2');
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.ComboBox1.itemIndex(), 1);
    EXPECT_EQ(form.ComboBox1.text(), "20km/h");
    EXPECT_EQ(form.ComboBox1.selectionStart(), 1u);
    EXPECT_EQ(form.ComboBox1.selectionLength(), 5u);
    EXPECT_EQ(form.ComboBox2.items(), kEndSpeeds20);
    // The second keystroke still matches item 1, so the selection does not change and the handler
    // does not run again.
    form.ComboBox1.userType(U'0');
    EXPECT_EQ(runs, 1);
}

// A user pick of "0 km/h" and then "260 km/h" (index 2 of the 0 km/h list) sets up the state that
// a reset would visibly undo.
TEST_F(Interlocks, RetypingTheSelectedStartSpeedRunsNothing)
{
    form.ComboBox1.userPick(0);
    form.ComboBox2.userPick(2);
    int runs = 0;
    countRuns(form.ComboBox1.OnChange, runs);
    form.ComboBox1.userType(U'0'); // over the highlighted "0 km/h": the same item again
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(form.ComboBox1.itemIndex(), 0);
    EXPECT_EQ(form.ComboBox2.itemIndex(), 2); // the end speed was not reset
}

// Writing the index from code raises no OnChange. ComboBox2 keeps its empty list, and ComboBox4
// keeps its designed " " item.
TEST_F(Interlocks, CodeWritesOfTheStartSpeedRaiseNothing)
{
    int runs = 0;
    countRuns(form.ComboBox1.OnChange, runs);
    form.ComboBox1.setItemIndex(1);
    form.ComboBox3.setItemIndex(3);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(form.ComboBox2.items().empty());
    EXPECT_EQ(form.ComboBox4.items(), Items{" "});
}

// Derived end of the red zone: 4500 gives 5500, 5500 gives 6500, 6000 and 6500 give 7000, and 6900
// gives 7500. CheckBox1 is usable only after 5500 or 6000. A start of 4500 unticks it, and 6500 or
// 6900 ticks it, with the box locked in both cases.
struct RedZoneCase {
    const char* name;
    bool mfaTickedBefore;
    int pick;
    std::u32string typed;
    std::string expectedEnd; // " " when ComboBox4 is untouched
    int expectedEndIndex;
    bool expectedMfaChecked;
    bool expectedMfaEnabled;
};

class RedZone : public Interlocks, public testing::WithParamInterface<RedZoneCase> {};

TEST_P(RedZone, DerivesTheEndAndTheMfaBox)
{
    const RedZoneCase& c = GetParam();
    if (c.mfaTickedBefore)
        form.CheckBox1.userClick();
    int runs = 0;
    countRuns(form.ComboBox3.OnChange, runs);

    // Typing "6" matches "6000 U/Min" first, so TypedSix ends like From6000. Typing "9" matches
    // nothing: the handler runs once but changes neither ComboBox4 nor CheckBox1.
    enter(form.ComboBox3, c.pick, c.typed);

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.ComboBox4.items(), Items{c.expectedEnd});
    EXPECT_EQ(form.ComboBox4.itemIndex(), c.expectedEndIndex);
    // ComboBox4 shows its item as text only when that item is selected. The untouched " "
    // placeholder shows "".
    EXPECT_EQ(form.ComboBox4.text(), c.expectedEndIndex == 0 ? c.expectedEnd : "");
    EXPECT_EQ(form.CheckBox1.checked(), c.expectedMfaChecked);
    EXPECT_EQ(form.CheckBox1.enabled(), c.expectedMfaEnabled);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RedZone, testing::Values(
    RedZoneCase{"From4500", false, 0, U"", "5500 U/Min", 0, false, false},
    RedZoneCase{"From4500UnticksMfa", true, 0, U"", "5500 U/Min", 0, false, false},
    RedZoneCase{"From5500", false, 1, U"", "6500 U/Min", 0, false, true},
    RedZoneCase{"From5500KeepsTick", true, 1, U"", "6500 U/Min", 0, true, true},
    RedZoneCase{"From6000", false, 2, U"", "7000 U/Min", 0, false, true},
    RedZoneCase{"From6000KeepsTick", true, 2, U"", "7000 U/Min", 0, true, true},
    RedZoneCase{"From6500", false, 3, U"", "7000 U/Min", 0, true, false},
    RedZoneCase{"From6500KeepsTick", true, 3, U"", "7000 U/Min", 0, true, false},
    RedZoneCase{"From6900", false, 4, U"", "7500 U/Min", 0, true, false},
    RedZoneCase{"TypedSix", false, -1, U"6", "7000 U/Min", 0, false, true},
    RedZoneCase{"TypedNoMatchChangesNothing", true, -1, U"9", " ", -1, true, true}),
    [](const testing::TestParamInfo<RedZoneCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(Interlocks, RedZoneSequenceKeepsTheMfaTickWhereAllowed)
{
    struct Step {
        int pick;
        std::u32string typed;
        std::string end;
        bool checked;
        bool enabled;
    };
    // The tick that 6900 forces survives 5500, where the box is usable again. 4500 then clears it,
    // and 6000 does not restore it. Only 6500 ticks it again.
    const std::vector<Step> steps = {
        {4, U"", "7500 U/Min", true, false},   {1, U"", "6500 U/Min", true, true},
        {0, U"", "5500 U/Min", false, false},  {2, U"", "7000 U/Min", false, true},
        {-1, U"x", "7000 U/Min", false, true}, // nothing matched: the last derived end stays
        {3, U"", "7000 U/Min", true, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        enter(form.ComboBox3, s.pick, s.typed);
        EXPECT_EQ(form.ComboBox4.items(), Items{s.end}) << i;
        EXPECT_EQ(form.ComboBox4.itemIndex(), 0) << i;
        EXPECT_EQ(form.ComboBox4.text(), s.end) << i;
        EXPECT_EQ(form.CheckBox1.checked(), s.checked) << i;
        EXPECT_EQ(form.CheckBox1.enabled(), s.enabled) << i;
    }
}

// A user pick of the placeholder is replaced: the derived list comes in with its single item
// selected, and no empty selection is left behind.
TEST_F(Interlocks, RedZoneReplacesAPickedPlaceholder)
{
    form.ComboBox4.userPick(0);
    EXPECT_EQ(form.ComboBox4.itemIndex(), 0);
    form.ComboBox3.userPick(2);
    EXPECT_EQ(form.ComboBox4.items(), Items{"7000 U/Min"});
    EXPECT_EQ(form.ComboBox4.itemIndex(), 0);
    EXPECT_EQ(form.ComboBox4.text(), "7000 U/Min");
}

struct MakerCase {
    const char* name;
    int pick;
    std::u32string typed;
    bool expectedEnabled;
};

class Maker : public Interlocks, public testing::WithParamInterface<MakerCase> {};

// Runs twice, first with CheckBox6 unticked and then ticked. This shows that the maker decides
// only the enabled flag and leaves the tick as it was.
TEST_P(Maker, VdoRulesOutReverseRunningKeepingItsTick)
{
    const MakerCase& c = GetParam();
    conversion();
    for (bool ticked : {false, true}) {
        if (form.CheckBox6.checked() != ticked)
            form.CheckBox6.setChecked(ticked);
        // Resetting first and picking the opposite maker makes the case's own input change the
        // state, instead of leaving it where it already was.
        form.ComboBox5.setItemIndex(-1);
        form.ComboBox5.userPick(c.expectedEnabled ? 0 : 1); // start from the opposite state
        enter(form.ComboBox5, c.pick, c.typed);
        EXPECT_EQ(form.CheckBox6.enabled(), c.expectedEnabled) << ticked;
        EXPECT_EQ(form.CheckBox6.checked(), ticked) << ticked;
    }
}

// A typed "v" and a pick of item 0 lock CheckBox6. Backspace after item 0 leaves no match, so the
// box is enabled again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Maker,
    testing::Values(MakerCase{"PickVdo", 0, U"", false}, MakerCase{"PickTrw", 1, U"", true},
                    MakerCase{"PickMotometer", 2, U"", true}, MakerCase{"PickUnknown", 3, U"", true},
                    MakerCase{"TypedVdo", -1, U"v", false}, MakerCase{"TypedMotometer", -1, U"m", true},
                    MakerCase{"TypedNoMatch", -1, U"x", true}, MakerCase{"VdoThenBackspace", 0, U"\b", true}),
    [](const testing::TestParamInfo<MakerCase>& row) { return std::string(row.param.name); });

// Each user tick of CheckBox6 shows kVdoNotice while the box is enabled. The first maker pick then
// locks the box, so the click is ignored and no notice appears.
TEST_F(Interlocks, ReverseRunningShowsTheVdoNoticeOnEveryTick)
{
    conversion();
    form.CheckBox6.userClick();
    EXPECT_EQ(p.messages.shown, (std::vector<std::string>{kVdoNotice}));
    form.CheckBox6.userClick(); // unticking tells nothing
    EXPECT_EQ(p.messages.shown.size(), 1u);
    form.ComboBox5.userPick(1);
    form.CheckBox6.userClick();
    EXPECT_EQ(p.messages.shown.size(), 2u);

    // VDO locks the box for the user; the tick it had stays.
    form.ComboBox5.userPick(0);
    form.CheckBox6.userClick();
    EXPECT_TRUE(form.CheckBox6.checked());
    EXPECT_EQ(p.messages.shown.size(), 2u);
}

TEST_F(Interlocks, MakerReenablesReverseRunningWithoutLookingAtTheScale)
{
    // The 20 km/h pick disables CheckBox6. A later pick of maker item 1 enables it again without
    // checking the start speed, while CheckBox3 keeps its own lock.
    conversion();
    form.ComboBox1.userPick(1);
    EXPECT_FALSE(form.CheckBox6.enabled());
    form.ComboBox5.userPick(1);
    EXPECT_TRUE(form.CheckBox6.enabled());
    EXPECT_FALSE(form.CheckBox3.enabled()); // the 20 km/h lock of the pointer extras stays
}

// Inverted displays: each toggle clears both selections and installs the lists for its state.
struct InvertCase {
    const char* name;
    int toggles;
    Items background;
    Items digits;
};

class Invert : public Interlocks, public testing::WithParamInterface<InvertCase> {};

TEST_P(Invert, SwapsTheColourListsAndClearsBothSelections)
{
    const InvertCase& c = GetParam();
    conversion();
    form.ComboBox7.userPick(2);
    // ComboBox8 starts with "Schwarz" selected, and ComboBox7 was just picked, so both selections
    // exist before the toggles clear them.
    ASSERT_EQ(form.ComboBox8.itemIndex(), 0);
    int runs = 0;
    countRuns(form.CheckBox2.OnClick, runs);
    for (int i = 0; i < c.toggles; ++i)
        form.CheckBox2.userClick();
    EXPECT_EQ(runs, c.toggles);
    EXPECT_EQ(form.ComboBox7.items(), c.background);
    EXPECT_EQ(form.ComboBox8.items(), c.digits);
    EXPECT_EQ(form.ComboBox7.itemIndex(), -1);
    EXPECT_EQ(form.ComboBox8.itemIndex(), -1);
    EXPECT_EQ(form.ComboBox7.text(), "");
    EXPECT_EQ(form.ComboBox8.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Invert,
    testing::Values(InvertCase{"Once", 1, kBackgroundsInverted, kDigitsInverted},
                    InvertCase{"TwiceBackToStartLists", 2, kBackgroundsNormal, kDigitsNormal},
                    InvertCase{"ThreeTimes", 3, kBackgroundsInverted, kDigitsInverted}),
    [](const testing::TestParamInfo<InvertCase>& row) { return std::string(row.param.name); });

// The listener records every property change in order. Consecutive entries for the same box and
// kind are folded, so repeated writes during one step count as one.
TEST_F(Interlocks, InvertingClearsDigitsFirstThenBackgroundThenSwapsBothLists)
{
    conversion();
    form.ComboBox7.userPick(1);
    ChangeCounter counter;
    form.setListener(&counter);
    form.CheckBox2.userClick();
    // Which box changed what, in order, with repeats of the same kind folded into one.
    std::vector<std::string> order;
    for (const auto& [name, property] : counter.changes) {
        if (name != "ComboBox7" && name != "ComboBox8")
            continue;
        const std::string entry = name + (property == form::Property::Items ? " list" : " selection");
        if (order.empty() || order.back() != entry)
            order.push_back(entry);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ComboBox8 selection", "ComboBox7 selection", "ComboBox7 list",
                                               "ComboBox8 list"}));
}

// Typed text with no selected item survives the toggle, because only a selection is cleared. The
// list is still swapped underneath it.
TEST_F(Interlocks, InvertingKeepsTextTypedWithoutSelection)
{
    conversion();
    form.ComboBox7.userType(U'x');
    form.CheckBox2.userClick();
    EXPECT_EQ(form.ComboBox7.text(), "x"); // nothing was selected, so nothing was cleared
    EXPECT_EQ(form.ComboBox7.itemIndex(), -1);
    EXPECT_EQ(form.ComboBox7.items(), kBackgroundsInverted);
}

// CheckBox8 and CheckBox9 are ticked first so that the lock's unticking can be seen. The second
// click only enables them again; it does not tick them.
TEST_F(Interlocks, Golf4PointersShowTheNoticeThenLockTheRedPointers)
{
    conversion();
    form.CheckBox8.userClick();
    form.CheckBox9.userClick();
    int runs = 0;
    countRuns(form.CheckBox3.OnClick, runs);

    form.CheckBox3.userClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(p.messages.shown, (std::vector<std::string>{kGolf4Notice}));
    EXPECT_TRUE(form.ComboBox9.enabled());
    EXPECT_FALSE(form.CheckBox4.enabled());
    EXPECT_FALSE(form.CheckBox8.checked());
    EXPECT_FALSE(form.CheckBox8.enabled());
    EXPECT_FALSE(form.CheckBox9.checked());
    EXPECT_FALSE(form.CheckBox9.enabled());

    form.CheckBox3.userClick();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(p.messages.shown.size(), 1u);
    EXPECT_FALSE(form.ComboBox9.enabled());
    EXPECT_TRUE(form.CheckBox4.enabled());
    EXPECT_TRUE(form.CheckBox8.enabled());
    EXPECT_TRUE(form.CheckBox9.enabled());
    EXPECT_FALSE(form.CheckBox8.checked()); // unlocked, not ticked again
    EXPECT_FALSE(form.CheckBox9.checked());
}

// whileOpen runs while the notice is open and ticks the timer three times. Every pass still sees
// ComboBox9 and CheckBox4 enabled and CheckBox8 and CheckBox9 ticked. So the handler enables
// ComboBox9 before the notice and locks and clears the others only after it.
TEST_F(Interlocks, PassesDuringTheGolf4NoticeSeeTheHalfDoneHandler)
{
    conversion();
    form.RadioButton1.userClick();
    form.CheckBox8.userClick();
    form.CheckBox9.userClick();
    struct Seen {
        bool comboEnabled, ledsEnabled, redChecked, uvChecked, redEnabled;
        std::string price;
    };
    std::vector<Seen> seen;
    p.messages.whileOpen = [&](std::string_view text) {
        ASSERT_EQ(text, kGolf4Notice);
        for (int i = 0; i < 3; ++i) {
            p.ticker.tick();
            seen.push_back({form.ComboBox9.enabled(), form.CheckBox4.enabled(), form.CheckBox8.checked(),
                            form.CheckBox9.checked(), form.CheckBox8.enabled(), form.Label19.caption()});
        }
    };

    form.CheckBox3.userClick();

    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.comboEnabled);
        EXPECT_TRUE(s.ledsEnabled);
        EXPECT_TRUE(s.redChecked);
        EXPECT_TRUE(s.uvChecked);
        EXPECT_TRUE(s.redEnabled);
        EXPECT_EQ(s.price, "55 €"); // normal lighting and the Golf 4 pointers already count
    }
    EXPECT_FALSE(form.CheckBox8.checked());
    EXPECT_FALSE(form.CheckBox9.checked());
    EXPECT_FALSE(form.CheckBox4.enabled());
}

TEST_F(Interlocks, ForcedRedPointersComeBackLockedAfterTheGolf4Notice)
{
    // Golf 4 pointers ticked from code on a 20 km/h transillumination conversion: the handler
    // clears the red pointers after the notice, and the next pass ticks them again.
    conversion();
    form.ComboBox1.userPick(1);
    form.RadioButton2.userClick();
    p.ticker.tick();
    ASSERT_TRUE(form.CheckBox8.checked());
    bool tickedDuringNotice = false;
    p.messages.whileOpen = [&](std::string_view) {
        // The pass during the notice still sees both boxes ticked, because the handler has not
        // cleared them yet.
        p.ticker.tick();
        tickedDuringNotice = form.CheckBox8.checked() && form.CheckBox9.checked();
    };
    form.CheckBox3.setChecked(true);
    EXPECT_TRUE(tickedDuringNotice);
    EXPECT_FALSE(form.CheckBox8.checked());
    // After the handler has cleared CheckBox8, the next pass ticks CheckBox8 and CheckBox9 again.
    // They stay disabled, because CheckBox3's lock remains.
    p.ticker.tick();
    EXPECT_TRUE(form.CheckBox8.checked());
    EXPECT_TRUE(form.CheckBox9.checked());
    EXPECT_FALSE(form.CheckBox8.enabled());
    EXPECT_FALSE(form.CheckBox9.enabled());
}

TEST_F(Interlocks, PointerTipLedsAndGolf4PointersKeepEachOtherApart)
{
    conversion();
    struct Step {
        form::CheckBox* click;
        bool golf4Enabled, ledsEnabled, golf4ColourEnabled, ledColourEnabled;
    };
    // Each step gives the click and then the expected enabled flags of CheckBox3, CheckBox4,
    // ComboBox9 and ComboBox10. Only one of the two extras can be ticked through plain clicks.
    const std::vector<Step> steps = {
        {&form.CheckBox4, false, true, false, true}, // LEDs ticked
        {&form.CheckBox4, true, true, false, false}, // LEDs unticked
        {&form.CheckBox3, true, false, true, false}, // Golf 4 ticked
        {&form.CheckBox4, true, false, true, false}, // LEDs locked: the click is ignored
        {&form.CheckBox3, true, true, false, false}, // Golf 4 unticked
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        s.click->userClick();
        EXPECT_EQ(form.CheckBox3.enabled(), s.golf4Enabled) << i;
        EXPECT_EQ(form.CheckBox4.enabled(), s.ledsEnabled) << i;
        EXPECT_EQ(form.ComboBox9.enabled(), s.golf4ColourEnabled) << i;
        EXPECT_EQ(form.ComboBox10.enabled(), s.ledColourEnabled) << i;
    }
    EXPECT_FALSE(form.CheckBox3.checked());
    EXPECT_FALSE(form.CheckBox4.checked());
    // Only the single CheckBox3 tick showed a notice. Unticking it and clicking the other box
    // showed none.
    EXPECT_EQ(p.messages.shown.size(), 1u);
}

TEST_F(Interlocks, BothPointerExtrasEndUpTickedAfterTwentyAndBack)
{
    conversion();
    form.CheckBox3.userClick();
    // 20 km/h disables both extras and keeps CheckBox3 ticked. Going back to 0 km/h enables both,
    // which opens the way to a second tick.
    form.ComboBox1.userPick(1);
    EXPECT_TRUE(form.CheckBox3.checked());
    EXPECT_FALSE(form.CheckBox3.enabled());
    EXPECT_FALSE(form.CheckBox4.enabled());
    form.ComboBox1.userPick(0);
    EXPECT_TRUE(form.CheckBox3.enabled());
    EXPECT_TRUE(form.CheckBox4.enabled());

    form.CheckBox4.userClick();
    EXPECT_TRUE(form.CheckBox3.checked());
    EXPECT_TRUE(form.CheckBox4.checked());
    EXPECT_TRUE(form.ComboBox9.enabled());
    EXPECT_TRUE(form.ComboBox10.enabled());
    EXPECT_FALSE(form.CheckBox3.enabled());
    p.ticker.tick();
    // The price read after a pass with both extras ticked is "75 €".
    EXPECT_EQ(form.Label19.caption(), "75 €");

    // Unticking the LEDs hands the Golf 4 box back, still ticked.
    form.CheckBox4.userClick();
    EXPECT_TRUE(form.CheckBox3.enabled());
    EXPECT_TRUE(form.CheckBox3.checked());
    EXPECT_FALSE(form.ComboBox10.enabled());
    EXPECT_TRUE(form.ComboBox9.enabled());
}

// Dial-only mode after a fully loaded conversion.
struct DialOnlyCase {
    const char* name;
    bool golf4; // otherwise pointer-tip LEDs with red pointers and UV lighting
    bool inverted;
    // The handlers that run, in order, when RadioButton4 is clicked: its own handler, then
    // CheckBox2Click if the displays were inverted, then CheckBox3Click or CheckBox4Click, and
    // CheckBox6Click last.
    std::vector<std::string> expectedCascade;
};

class BackToDialOnly : public Interlocks, public testing::WithParamInterface<DialOnlyCase> {};

TEST_P(BackToDialOnly, ClearsEveryConversionOptionAndKeepsTheChoices)
{
    const DialOnlyCase& c = GetParam();
    conversion();
    form.ComboBox1.userPick(0);
    form.ComboBox2.userPick(1);
    form.ComboBox3.userPick(3);
    form.ComboBox5.userPick(1);
    form.RadioButton2.userClick();
    form.ComboBox6.userPick(2);
    if (c.inverted) {
        form.CheckBox2.userClick();
        form.ComboBox7.userPick(0);
        form.ComboBox8.userPick(4);
    } else {
        form.ComboBox7.userPick(3);
    }
    if (c.golf4) {
        form.CheckBox3.userClick();
        form.ComboBox9.userPick(2);
    } else {
        form.CheckBox4.userClick();
        form.ComboBox10.userPick(3);
        form.CheckBox8.userClick();
        form.CheckBox9.userClick();
    }
    form.CheckBox6.userClick();
    // CheckBox7 is never usable for the user, so it is ticked from code.
    form.CheckBox7.setChecked(true);
    form.ComboBox12.userPick(4);
    p.ticker.tick(2);
    // conversion() had unticked these two. The two passes have ticked them again for this
    // configuration.
    ASSERT_TRUE(form.CheckBox5.checked());
    ASSERT_TRUE(form.CheckBox10.checked());
    const std::size_t notices = p.messages.shown.size();
    const int background = form.ComboBox7.itemIndex();
    const std::string backgroundText = form.ComboBox7.text();

    std::vector<std::string> cascade;
    // logRuns appends each name when its handler runs, so the vector holds the cascade in run
    // order.
    logRuns(form.RadioButton4.OnClick, cascade, "RadioButton4Click");
    logRuns(form.CheckBox2.OnClick, cascade, "CheckBox2Click");
    logRuns(form.CheckBox3.OnClick, cascade, "CheckBox3Click");
    logRuns(form.CheckBox4.OnClick, cascade, "CheckBox4Click");
    logRuns(form.CheckBox6.OnClick, cascade, "CheckBox6Click");
    form.RadioButton4.userClick();

    EXPECT_EQ(cascade, c.expectedCascade);
    // The cascade raised no notice, although the handlers of the ticked extras ran.
    EXPECT_EQ(p.messages.shown.size(), notices);
    EXPECT_TRUE(form.RadioButton4.checked());
    EXPECT_FALSE(form.RadioButton3.checked());
    EXPECT_FALSE(form.GroupBox2.enabled());
    EXPECT_FALSE(form.GroupBox4.enabled());
    EXPECT_FALSE(form.RadioButton1.checked());
    EXPECT_FALSE(form.RadioButton2.checked());
    for (form::CheckBox* b : {&form.CheckBox2, &form.CheckBox3, &form.CheckBox4, &form.CheckBox6,
                              &form.CheckBox7, &form.CheckBox8, &form.CheckBox9, &form.CheckBox10})
        EXPECT_FALSE(b->checked()) << b->name();
    EXPECT_TRUE(form.CheckBox5.checked());
    EXPECT_TRUE(form.CheckBox1.checked()); // a fact of the instrument, not a conversion option

    // What the cascades left enabled for the next conversion.
    EXPECT_FALSE(form.ComboBox9.enabled());
    EXPECT_FALSE(form.ComboBox10.enabled());
    for (form::CheckBox* b : {&form.CheckBox3, &form.CheckBox4, &form.CheckBox8, &form.CheckBox9})
        EXPECT_TRUE(b->enabled()) << b->name();
    EXPECT_FALSE(form.CheckBox7.enabled());

    // Choices in the combo boxes stay, except the display colours after inverted displays.
    EXPECT_EQ(form.ComboBox1.itemIndex(), 0);
    EXPECT_EQ(form.ComboBox2.itemIndex(), 1);
    EXPECT_EQ(form.ComboBox3.itemIndex(), 3);
    EXPECT_EQ(form.ComboBox4.itemIndex(), 0);
    EXPECT_EQ(form.ComboBox5.itemIndex(), 1);
    EXPECT_EQ(form.ComboBox6.itemIndex(), 2);
    EXPECT_EQ(form.ComboBox9.itemIndex(), c.golf4 ? 2 : 0);
    EXPECT_EQ(form.ComboBox10.itemIndex(), c.golf4 ? 0 : 3);
    EXPECT_EQ(form.ComboBox11.itemIndex(), 0);
    EXPECT_EQ(form.ComboBox12.itemIndex(), 4);
    EXPECT_EQ(form.ComboBox7.items(), kBackgroundsNormal);
    EXPECT_EQ(form.ComboBox8.items(), kDigitsNormal);
    // With inverted displays, CheckBox2Click ran in the cascade, brought back the start lists and
    // cleared both selections. Without it, the background pick and the "Schwarz" digit pick stay.
    if (c.inverted) {
        EXPECT_EQ(form.ComboBox7.itemIndex(), -1);
        EXPECT_EQ(form.ComboBox8.itemIndex(), -1);
        EXPECT_EQ(form.ComboBox7.text(), "");
        EXPECT_EQ(form.ComboBox8.text(), "");
    } else {
        EXPECT_EQ(form.ComboBox7.itemIndex(), background);
        EXPECT_EQ(form.ComboBox7.text(), backgroundText);
        EXPECT_EQ(form.ComboBox8.itemIndex(), 0);
        EXPECT_EQ(form.ComboBox8.text(), "Schwarz");
    }

    // The next pass prices the dial-only order and unlocks the dial boxes.
    p.ticker.tick();
    // The first pass after the switch prices the dial-only order at "12 €".
    EXPECT_EQ(form.Label19.caption(), "12 €");
    EXPECT_TRUE(form.CheckBox5.enabled());
    EXPECT_TRUE(form.CheckBox10.enabled());
    EXPECT_TRUE(form.ComboBox11.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackToDialOnly,
    testing::Values(
        DialOnlyCase{"Golf4Inverted",
                     true,
                     true,
                     {"RadioButton4Click", "CheckBox2Click", "CheckBox3Click", "CheckBox6Click"}},
        DialOnlyCase{"Golf4Normal", true, false, {"RadioButton4Click", "CheckBox3Click", "CheckBox6Click"}},
        DialOnlyCase{"LedsInverted",
                     false,
                     true,
                     {"RadioButton4Click", "CheckBox2Click", "CheckBox4Click", "CheckBox6Click"}},
        DialOnlyCase{"LedsNormal", false, false, {"RadioButton4Click", "CheckBox4Click", "CheckBox6Click"}}),
    [](const testing::TestParamInfo<DialOnlyCase>& row) { return std::string(row.param.name); });

TEST_F(Interlocks, DialOnlyAfterBothPointerExtrasUnlocksBoth)
{
    // Golf 4 pointers and LEDs both ticked: step 5 unlocks the LEDs, step 6 hands Golf 4 back.
    conversion();
    form.CheckBox3.userClick();
    form.ComboBox1.userPick(1);
    form.ComboBox1.userPick(0);
    form.CheckBox4.userClick();
    std::vector<std::string> cascade;
    logRuns(form.CheckBox3.OnClick, cascade, "CheckBox3Click");
    logRuns(form.CheckBox4.OnClick, cascade, "CheckBox4Click");
    form.RadioButton4.userClick();
    // CheckBox3Click runs before CheckBox4Click, and together they leave both boxes unticked and
    // usable, with both colour boxes disabled.
    EXPECT_EQ(cascade, (std::vector<std::string>{"CheckBox3Click", "CheckBox4Click"}));
    EXPECT_FALSE(form.CheckBox3.checked());
    EXPECT_FALSE(form.CheckBox4.checked());
    EXPECT_TRUE(form.CheckBox3.enabled());
    EXPECT_TRUE(form.CheckBox4.enabled());
    EXPECT_FALSE(form.ComboBox9.enabled());
    EXPECT_FALSE(form.ComboBox10.enabled());
}

TEST_F(Interlocks, DialOnlyRetickedTavixDialsAndLocksTheLinks)
{
    conversion();
    EXPECT_FALSE(form.CheckBox5.checked());
    form.RadioButton4.userClick();
    EXPECT_TRUE(form.CheckBox5.checked());
    // These links sit inside GroupBox2 and GroupBox4, which dial-only mode disabled. Their clicks
    // do nothing, and the browser list stays empty.
    for (form::Label* l : {&form.Label9, &form.Label11, &form.Label12, &form.Label30, &form.Label31,
                           &form.Label32, &form.Label33}) {
        l->userClick();
        EXPECT_FALSE(l->isUsable()) << l->name();
    }
    EXPECT_TRUE(p.browser.opened.empty());
    // Label6 in GroupBox1 and Label24 in GroupBox7 stay usable, so each click opens exactly one
    // page.
    form.Label6.userClick();
    form.Label24.userClick();
    EXPECT_EQ(p.browser.opened.size(), 2u);
}

} // namespace
