// Check boxes and radio groups: when a click handler runs, and what a code write leaves behind.

#include "changecounter.h"
#include "form/checkbox.h"
#include "form/groupbox.h"
#include "form/radiobutton.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using form::Property;

namespace {

// The one step each row takes after its setup; Disable and Enable are there to show that a change
// of the enabled flag leaves the tick alone and runs no handler.
enum class BoxAction { UserClick, CheckFromCode, UncheckFromCode, Disable, Enable };

// One row of the table: the starting state, the action, and what must follow. In every row
// expectedClicks equals expectedCheckedNotifications, so the click handler runs exactly when the
// tick really changes.
struct BoxCase {
    const char* name;
    bool initiallyChecked;
    bool initiallyEnabled;
    BoxAction action;
    bool expectedChecked;
    int expectedClicks;
    int expectedCheckedNotifications;
};

class CheckBoxRules : public testing::TestWithParam<BoxCase> {};

TEST_P(CheckBoxRules, RaisesOnlyOnARealChange)
{
    const BoxCase& c = GetParam();
    form::CheckBox box("CheckBox1");
    // The starting state is written before OnClick and the listener are attached, so these setup
    // writes are neither counted as clicks nor as notifications.
    box.setChecked(c.initiallyChecked);
    box.setEnabled(c.initiallyEnabled);

    int clicks = 0;
    // Starts as the opposite of the expected tick, so that the later check fails if the handler
    // read the old state.
    bool seenInHandler = !c.expectedChecked;
    box.OnClick = [&](form::Control* sender) {
        ++clicks;
        EXPECT_EQ(sender, &box);
        seenInHandler = box.checked();
    };
    // Attached only now, after setup, so the counter holds just the notifications caused by the
    // action under test.
    ChangeCounter counter;
    box.setListener(&counter);

    switch (c.action) {
    case BoxAction::UserClick:
        box.userClick();
        break;
    case BoxAction::CheckFromCode:
        box.setChecked(true);
        break;
    case BoxAction::UncheckFromCode:
        box.setChecked(false);
        break;
    case BoxAction::Disable:
        box.setEnabled(false);
        break;
    case BoxAction::Enable:
        box.setEnabled(true);
        break;
    }

    EXPECT_EQ(box.checked(), c.expectedChecked);
    EXPECT_EQ(clicks, c.expectedClicks);
    EXPECT_EQ(counter.count("CheckBox1", Property::Checked), c.expectedCheckedNotifications);
    if (clicks > 0) { // the handler reads the new tick, not the old one
        EXPECT_EQ(seenInHandler, c.expectedChecked);
    }
}

// Each row's name becomes its test name. CodeWritesReachDisabledBox shows that the enabled flag
// blocks only user clicks: the code write ticks the box and runs its handler once.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBoxRules,
    testing::Values(BoxCase{"UserClickTicks", false, true, BoxAction::UserClick, true, 1, 1},
                    BoxCase{"UserClickUnticks", true, true, BoxAction::UserClick, false, 1, 1},
                    BoxCase{"UserClickOnDisabledIsIgnored", false, false, BoxAction::UserClick, false, 0, 0},
                    BoxCase{"CodeTicksUnticked", false, true, BoxAction::CheckFromCode, true, 1, 1},
                    BoxCase{"CodeTicksTicked", true, true, BoxAction::CheckFromCode, true, 0, 0},
                    BoxCase{"CodeUnticksTicked", true, true, BoxAction::UncheckFromCode, false, 1, 1},
                    BoxCase{"CodeUnticksUnticked", false, true, BoxAction::UncheckFromCode, false, 0, 0},
                    BoxCase{"CodeWritesReachDisabledBox", false, false, BoxAction::CheckFromCode, true, 1, 1},
                    BoxCase{"DisablingKeepsTick", true, true, BoxAction::Disable, true, 0, 0},
                    BoxCase{"EnablingKeepsTick", true, false, BoxAction::Enable, true, 0, 0},
                    BoxCase{"EnablingKeepsNoTick", false, false, BoxAction::Enable, false, 0, 0}),
    [](const testing::TestParamInfo<BoxCase>& row) { return std::string(row.param.name); });

// The lock comes from a group two levels up. The code write ticks the box and runs the handler
// (1). After unlocking, the user click unticks it and runs the handler again (2).
TEST(CheckBox, UserClickInsideDisabledGroupIsIgnoredButCodeStillWrites)
{
    form::GroupBox outer("GroupBox2");
    form::GroupBox inner("GroupBox5");
    form::CheckBox box("CheckBox2");
    inner.setParent(&outer);
    box.setParent(&inner);
    int clicks = 0;
    box.OnClick = [&](form::Control*) { ++clicks; };

    outer.setEnabled(false);
    EXPECT_TRUE(box.enabled()); // its own flag is untouched
    EXPECT_FALSE(box.isUsable());
    box.userClick();
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(clicks, 0);

    // A code write on a box the user cannot use still ticks it and runs OnClick, because it is a
    // real change.
    box.setChecked(true);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(clicks, 1);

    outer.setEnabled(true);
    EXPECT_TRUE(box.isUsable());
    box.userClick();
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(clicks, 2);
}

TEST(CheckBox, HandlerWritingItsOwnBoxRaisesOnceMore)
{
    // A handler that undoes its own tick is one more real change: exactly one more run, no loop.
    form::CheckBox box("CheckBox8");
    int clicks = 0;
    box.OnClick = [&](form::Control*) {
        ++clicks;
        // Trace: the user click ticks the box and runs the handler (run 1). The handler writes
        // false, a real change, which runs it again (run 2). That run writes false once more, the
        // value already held, so nothing runs and the cascade ends at 2.
        box.setChecked(false);
    };
    box.userClick();
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(clicks, 2);
}

// Three buttons of one group, a check box beside them, and a radio button of another group.
class RadioGroup : public testing::Test {
protected:
    // The check box `other` shares the group with a, b and c, and `foreign` sits in a different
    // group. Both are ticked so that each test can confirm they are left alone.
    RadioGroup()
    {
        for (auto* button : buttons)
            button->setParent(&group);
        other.setParent(&group);
        foreign.setParent(&otherGroup);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->OnClick = [this, i](form::Control*) { ++clicks[i]; };
            // The counter listens only to a, b and c, so the ticks of other and foreign below are
            // never counted.
            buttons[i]->setListener(&counter);
        }
        foreign.OnClick = [this](form::Control*) { ++foreignClicks; };
        other.setChecked(true);
        foreign.setChecked(true);
        // Checking foreign from code ran its OnClick, just as a code check of a radio button
        // raises like a click. The counter is reset so that tests start from zero.
        foreignClicks = 0;
    }

    // Reads a, b and c in the order of `buttons`, the same order that the RadioCase arrays and
    // `clicks` use.
    std::array<bool, 3> checkedPattern() const { return {a.checked(), b.checked(), c.checked()}; }

    form::GroupBox group{"GroupBox3"};
    form::GroupBox otherGroup{"TabSheet1"};
    form::RadioButton a{"RadioButton1"};
    form::RadioButton b{"RadioButton2"};
    form::RadioButton c{"RadioButtonX"};
    std::array<form::RadioButton*, 3> buttons{&a, &b, &c};
    form::CheckBox other{"CheckBox1"};
    form::RadioButton foreign{"RadioButton4"};
    // clicks[i] counts the runs of buttons[i]'s handler, set up in the constructor.
    std::array<int, 3> clicks{};
    int foreignClicks = 0;
    ChangeCounter counter;
};

enum class RadioAction { UserClick, CheckFromCode, UncheckFromCode };

struct RadioCase {
    const char* name;
    int initiallyChecked; // -1 for none
    RadioAction action;
    // Index into `buttons` of the button that receives the action.
    int target;
    std::array<bool, 3> expectedChecked;
    std::array<int, 3> expectedClicks;
};

class RadioRules : public RadioGroup, public testing::WithParamInterface<RadioCase> {};

TEST_P(RadioRules, SiblingsGoQuietly)
{
    const RadioCase& rc = GetParam();
    // The starting choice is made here, after the handlers exist, so its click and notification
    // are wiped before the action.
    if (rc.initiallyChecked >= 0) {
        buttons[static_cast<std::size_t>(rc.initiallyChecked)]->setChecked(true);
        clicks = {};
        counter.clear();
    }
    form::RadioButton& target = *buttons[static_cast<std::size_t>(rc.target)];
    switch (rc.action) {
    case RadioAction::UserClick:
        target.userClick();
        break;
    case RadioAction::CheckFromCode:
        target.setChecked(true);
        break;
    case RadioAction::UncheckFromCode:
        target.setChecked(false);
        break;
    }
    EXPECT_EQ(checkedPattern(), rc.expectedChecked);
    EXPECT_EQ(clicks, rc.expectedClicks);
    // Other kinds of sibling and other groups are not touched.
    EXPECT_TRUE(other.checked());
    EXPECT_TRUE(foreign.checked());
    EXPECT_EQ(foreignClicks, 0);
    // One notification per button whose state really changed.
    std::ptrdiff_t changed = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        changed += counter.count(buttons[i]->name(), Property::Checked);
    // Counts the buttons whose tick differs before and after. For ClickMovesChoice, {T,F,F}
    // becomes {F,F,T}, giving 2. For CodeUncheckOfUncheckedDoesNothing, {F,T,F} stays the same,
    // giving 0.
    std::ptrdiff_t expectedChanged = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool before = static_cast<int>(i) == rc.initiallyChecked;
        expectedChanged += before != rc.expectedChecked[i] ? 1 : 0;
    }
    EXPECT_EQ(changed, expectedChanged);
}

// Unchecking from code never moves the choice to a sibling: it can leave the group empty, and it
// raises no click even on a real change.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadioRules,
    testing::Values(
        RadioCase{"ClickInEmptyGroup", -1, RadioAction::UserClick, 1, {false, true, false}, {0, 1, 0}},
        RadioCase{"ClickMovesChoice", 0, RadioAction::UserClick, 2, {false, false, true}, {0, 0, 1}},
        RadioCase{
            "ClickOnCheckedRaisesNothing", 1, RadioAction::UserClick, 1, {false, true, false}, {0, 0, 0}},
        RadioCase{"CodeCheckIsLikeAClick", 0, RadioAction::CheckFromCode, 1, {false, true, false}, {0, 1, 0}},
        RadioCase{"CodeCheckOnCheckedRaisesNothing",
                  2,
                  RadioAction::CheckFromCode,
                  2,
                  {false, false, true},
                  {0, 0, 0}},
        RadioCase{"CodeUncheckLeavesGroupEmpty",
                  1,
                  RadioAction::UncheckFromCode,
                  1,
                  {false, false, false},
                  {0, 0, 0}},
        RadioCase{"CodeUncheckOfUncheckedDoesNothing",
                  1,
                  RadioAction::UncheckFromCode,
                  0,
                  {false, true, false},
                  {0, 0, 0}}),
    [](const testing::TestParamInfo<RadioCase>& row) { return std::string(row.param.name); });

// a's user click is ignored while the group is disabled. b's code check still selects b and runs
// its handler once.
TEST_F(RadioGroup, UserClickInsideDisabledGroupIsIgnoredButCodeStillChecks)
{
    group.setEnabled(false);
    a.userClick();
    EXPECT_EQ(checkedPattern(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(clicks, (std::array<int, 3>{0, 0, 0}));

    b.setChecked(true);
    EXPECT_EQ(checkedPattern(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(clicks, (std::array<int, 3>{0, 1, 0}));
}

TEST_F(RadioGroup, HandlerSeesSiblingsAlreadyUnchecked)
{
    a.setChecked(true);
    std::array<bool, 3> seen{};
    // The handler takes its snapshot while b's click is being raised. By then a is already
    // unchecked, so the siblings are cleared before the handler runs.
    b.OnClick = [&](form::Control*) { seen = checkedPattern(); };
    b.userClick();
    EXPECT_EQ(seen, (std::array<bool, 3>{false, true, false}));
}

} // namespace

// Only the checked button is a tab stop; with none checked every button of the group is, or the
// keyboard could not choose one. Another group's choice does not count.
TEST_F(RadioGroup, TabStopsFollowTheChoiceOfTheirOwnGroup)
{
    // Reads whether a, b and c are tab stops, in order. foreign is checked in its own group, yet
    // all three start as stops.
    const auto stops = [this] { return std::array<bool, 3>{a.isTabStop(), b.isTabStop(), c.isTabStop()}; };
    EXPECT_EQ(stops(), (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(foreign.isTabStop());
    b.userClick();
    EXPECT_EQ(stops(), (std::array<bool, 3>{false, true, false}));
    // The code uncheck empties the group, so every button becomes a stop again.
    b.setChecked(false);
    EXPECT_EQ(stops(), (std::array<bool, 3>{true, true, true}));
}
