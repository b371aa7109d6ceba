// The periodic pass: the price shown after each tick, the states it forces and their one-pass
// delay in the price, and the two-line colour warning.

#include "changecounter.h"
#include "fakeplatform.h"
#include "form/tform1.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh FakePlatform and a form built on it; `p` is declared before `form`
// because members are initialised in declaration order and the form is constructed from
// `p.platform`.
class Pass : public testing::Test {
protected:
    // Runs `n` passes and returns the caption each of them left in the price label.
    std::vector<std::string> ticks(int n)
    {
        // The caption is read right after each tick, so entry i is the price that pass i wrote,
        // not a later one.
        std::vector<std::string> captions;
        for (int i = 0; i < n; ++i) {
            p.ticker.tick();
            captions.push_back(form.Label19.caption());
        }
        return captions;
    }
    // A single pass, reduced to the one caption it left.
    std::string tick() { return ticks(1).front(); }

    // Goes through a user click rather than setChecked so the radio button's click handler runs.
    void conversion() { form.RadioButton3.userClick(); }

    FakePlatform p;
    TForm1 form{p.platform};
};

// A fresh window prices at 12 € and stays there, so its defaults already include the 12 € dial row
// and nothing the pass forces changes the price.
TEST_F(Pass, UntouchedWindowCostsTwelveEurosAndHidesTheWarning)
{
    EXPECT_EQ(tick(), "12 €");
    EXPECT_EQ(form.price(), 12);
    EXPECT_FALSE(form.Label13.visible());
    EXPECT_FALSE(form.Label20.visible());
    EXPECT_EQ(ticks(3), (std::vector<std::string>{"12 €", "12 €", "12 €"}));
}

// `tavix` and `transilluminable` are the wanted states of CheckBox5 and CheckBox10; `expected` is
// the caption for every pass.
struct DialCase {
    const char* name;
    bool tavix;
    bool transilluminable;
    const char* expected;
};

class DialOnly : public Pass, public testing::WithParamInterface<DialCase> {};

TEST_P(DialOnly, CostsWhatTheDialBoxesSay)
{
    const DialCase& c = GetParam();
    // A fresh window starts with CheckBox5 ticked and CheckBox10 unticked, so one click per box
    // brings it to the row's state; the two ASSERTs confirm this before any pass runs.
    if (!c.tavix)
        form.CheckBox5.userClick();
    if (c.transilluminable)
        form.CheckBox10.userClick();
    ASSERT_EQ(form.CheckBox5.checked(), c.tavix);
    ASSERT_EQ(form.CheckBox10.checked(), c.transilluminable);
    // Without a lighting mode forcing anything, the first and second pass agree: for example Both
    // gives 12 + 6 = 18 € twice.
    EXPECT_EQ(ticks(2), (std::vector<std::string>{c.expected, c.expected}));
    // The pass leaves CheckBox10 as the user set it here, unlike under normal lighting.
    EXPECT_EQ(form.CheckBox10.checked(), c.transilluminable);
}

// The name lambda supplies each instance's test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, DialOnly,
                         testing::Values(DialCase{"Neither", false, false, "0 €"},
                                         DialCase{"TransilluminableOnly", false, true, "6 €"},
                                         DialCase{"TavixOnly", true, false, "12 €"},
                                         DialCase{"Both", true, true, "18 €"}),
                         [](const testing::TestParamInfo<DialCase>& row) {
                             return std::string(row.param.name);
                         });

// Starting in conversion mode (both dial boxes unticked by RadioButton3Click), the setup ticks
// what the row needs; the first pass prices exactly that, later passes what the pass forced.
struct PriceCase {
    const char* name;
    std::function<void(TForm1&)> setup;
    // `firstPass` is the price of the states `setup` left, because a pass prices before it forces;
    // `settled` is what the next three passes show once the forced states count.
    // TransilluminationIncludesTheDials gives 72 first, then 72 + 12 + 6 = 90.
    int firstPass;
    int settled;
};

class PriceTable : public Pass, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTable, AddsTheRowsThatHold)
{
    const PriceCase& c = GetParam();
    conversion();
    c.setup(form);
    // The first pass both forces states and prices, and its price comes from the states at its
    // start.
    const std::string first = tick();
    EXPECT_EQ(form.price(), c.firstPass);
    EXPECT_EQ(first, std::to_string(c.firstPass) + " €");
    // Three more passes must agree, proving the forced states stop changing after one pass.
    const std::vector<std::string> later = ticks(3);
    const std::string settled = std::to_string(c.settled) + " €";
    EXPECT_EQ(later, (std::vector<std::string>{settled, settled, settled}));
    EXPECT_EQ(form.price(), c.settled);
}

// A user click, so the box's OnClick handler runs; setChecked is used in rows that must bypass
// handlers or locks.
void click(form::CheckBox& b)
{
    b.userClick();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, PriceTable, testing::Values(
    PriceCase{"Nothing", [](TForm1&) {}, 0, 0},
    PriceCase{"NormalLighting", [](TForm1& f) { f.RadioButton1.userClick(); }, 30, 30},
    PriceCase{"NormalLightingWithTavixDials", [](TForm1& f) { f.RadioButton1.userClick(); click(f.CheckBox5); }, 42, 42},
    PriceCase{"NormalLightingUndoesTransilluminableDials",
              [](TForm1& f) { f.RadioButton1.userClick(); click(f.CheckBox5); click(f.CheckBox10); }, 48, 42},
    PriceCase{"TransilluminationIncludesTheDials", [](TForm1& f) { f.RadioButton2.userClick(); }, 72, 90},
    PriceCase{"TransilluminationWithDialsTickedAlready",
              [](TForm1& f) { click(f.CheckBox5); click(f.CheckBox10); f.RadioButton2.userClick(); }, 90, 90},
    PriceCase{"InvertedDisplays", [](TForm1& f) { click(f.CheckBox2); }, 15, 15},
    PriceCase{"Golf4Pointers", [](TForm1& f) { click(f.CheckBox3); }, 25, 25},
    PriceCase{"PointerTipLeds", [](TForm1& f) { click(f.CheckBox4); }, 50, 50},
    PriceCase{"ReverseRunning", [](TForm1& f) { click(f.CheckBox6); }, 15, 15},
    PriceCase{"TransilluminableDialsAlone", [](TForm1& f) { click(f.CheckBox10); }, 6, 6},
    PriceCase{"TransilluminationInvertedLedsReverse",
              [](TForm1& f) { f.RadioButton2.userClick(); click(f.CheckBox2); click(f.CheckBox4); click(f.CheckBox6); },
              152, 170},
    PriceCase{"TransilluminationInvertedGolf4Reverse",
              [](TForm1& f) { f.RadioButton2.userClick(); click(f.CheckBox2); click(f.CheckBox3); click(f.CheckBox6); },
              127, 145},
    PriceCase{"BothPointerOptionsAfterScaleChange",
              [](TForm1& f) {
                  // Golf 4 pointers and pointer-tip LEDs are priced together after the scale
                  // picks: 25 + 50 = 75.
                  click(f.CheckBox3);
                  f.ComboBox1.userPick(1);
                  f.ComboBox1.userPick(0);
                  click(f.CheckBox4);
              },
              75, 75},
    PriceCase{"OptionsThatCostNothing",
              [](TForm1& f) {
                  // None of these picks, ticks or text counts in the price, so the row stays at 0
                  // on every pass.
                  f.ComboBox1.userPick(0);
                  f.ComboBox2.userPick(2);
                  f.ComboBox3.userPick(2);
                  click(f.CheckBox1);
                  f.ComboBox5.userPick(1);
                  f.ComboBox6.userPick(3);
                  f.ComboBox7.userPick(4);
                  f.ComboBox11.userPick(1);
                  f.ComboBox12.userPick(5);
                  click(f.CheckBox8);
                  click(f.CheckBox9);
                  f.CheckBox7.setChecked(true);
                  f.Edit1.setText("Max");
              },
              0, 0},
    PriceCase{"TicksCountInDisabledControls",
              [](TForm1& f) {
                  // Disabled boxes and a box in a disabled group still count once ticked: 15 + 50
                  // = 65.
                  f.CheckBox6.setEnabled(false);
                  f.CheckBox6.setChecked(true);
                  f.GroupBox4.setEnabled(false);
                  f.CheckBox4.setChecked(true);
              },
              65, 65}),
    [](const testing::TestParamInfo<PriceCase>& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(Pass, TicksCountInDialOnlyModeToo)
{
    // Code writes reach options in the locked groups, and the pass prices whatever is ticked.
    form.CheckBox2.setChecked(true);
    // Dial-only mode via setChecked keeps the default Tavix tick: 30 + 15 + 12 = 57.
    form.RadioButton1.setChecked(true);
    EXPECT_EQ(tick(), "57 €");
}

// Shows the one-pass delay: a tick the pass removes is still in that pass's price.
TEST_F(Pass, NormalLightingShowsTheUndoneTickForAtMostOnePass)
{
    conversion();
    form.RadioButton1.userClick();
    form.CheckBox5.userClick();
    EXPECT_EQ(ticks(2), (std::vector<std::string>{"42 €", "42 €"}));

    // CheckBox10 is still enabled under normal lighting, so the click ticks it.
    form.CheckBox10.userClick();
    EXPECT_TRUE(form.CheckBox10.checked());
    // Priced before the pass unticks it: 30 + 12 + 6 = 48; from then on 42.
    EXPECT_EQ(tick(), "48 €");
    EXPECT_FALSE(form.CheckBox10.checked());
    EXPECT_TRUE(form.CheckBox10.enabled()); // the user may tick it again; the pass undoes it again
    EXPECT_EQ(ticks(2), (std::vector<std::string>{"42 €", "42 €"}));
}

// A non-default pick in ComboBox11 is made first so the reset to index 0 can be seen.
TEST_F(Pass, TransilluminationForcesAndLocksTheDials)
{
    conversion();
    form.ComboBox11.userPick(1);
    form.RadioButton2.userClick();
    tick();
    EXPECT_TRUE(form.CheckBox5.checked());
    EXPECT_FALSE(form.CheckBox5.enabled());
    EXPECT_TRUE(form.CheckBox10.checked());
    EXPECT_FALSE(form.CheckBox10.enabled());
    EXPECT_FALSE(form.ComboBox11.enabled());
    EXPECT_EQ(form.ComboBox11.itemIndex(), 0);
    EXPECT_EQ(form.ComboBox11.text(), "Schwarz");

    // The locked boxes ignore the user; what code changes, the next pass puts back.
    form.CheckBox5.userClick();
    form.ComboBox11.userPick(1);
    EXPECT_TRUE(form.CheckBox5.checked());
    EXPECT_EQ(form.ComboBox11.itemIndex(), 0);
    // setChecked and setItemIndex reach locked controls, unlike the user calls just above.
    form.CheckBox10.setChecked(false);
    form.ComboBox11.setItemIndex(1);
    // This pass prices the unticked box, 90 − 6 = 84, and restores both controls; the next pass
    // shows 90 again.
    EXPECT_EQ(tick(), "84 €");
    EXPECT_TRUE(form.CheckBox10.checked());
    EXPECT_EQ(form.ComboBox11.itemIndex(), 0);
    EXPECT_EQ(tick(), "90 €");
}

// Two passes first let transillumination force and lock both dial boxes.
TEST_F(Pass, NormalLightingUnlocksTheDialsAndUnticksTransilluminable)
{
    conversion();
    form.RadioButton2.userClick();
    ticks(2);
    form.RadioButton1.userClick();
    // 30 + 12 + 6 = 48, then 42 once CheckBox10's untick counts.
    EXPECT_EQ(tick(), "48 €"); // both dial ticks still stood when the price was taken
    EXPECT_TRUE(form.CheckBox5.checked());
    EXPECT_TRUE(form.CheckBox5.enabled());
    EXPECT_FALSE(form.CheckBox10.checked());
    EXPECT_TRUE(form.CheckBox10.enabled());
    EXPECT_TRUE(form.ComboBox11.enabled());
    EXPECT_EQ(form.ComboBox11.itemIndex(), 0);
    EXPECT_EQ(tick(), "42 €");
}

// Unchecking RadioButton2 by code leaves no lighting radio checked.
TEST_F(Pass, NoLightingChosenUnlocksWithoutUnticking)
{
    conversion();
    form.RadioButton2.userClick();
    tick();
    form.RadioButton2.setChecked(false);
    // Both dial ticks are kept and counted: 12 + 6 = 18.
    EXPECT_EQ(tick(), "18 €");
    EXPECT_TRUE(form.CheckBox5.enabled());
    EXPECT_TRUE(form.CheckBox10.enabled());
    EXPECT_TRUE(form.CheckBox10.checked());
    EXPECT_TRUE(form.ComboBox11.enabled());
}

// "20km/h" with transillumination needs red pointers and UV lighting; the pass ticks both again
// after the user unticks them. Any other combination leaves them alone.
struct RedPointerCase {
    const char* name;
    // Characters are typed one at a time into ComboBox1; only the single '2' row is expected to
    // force the red pointers.
    std::vector<char32_t> typedStart; // typed into ComboBox1
    bool transillumination;
    bool forced;
};

class RedPointers : public Pass, public testing::WithParamInterface<RedPointerCase> {};

TEST_P(RedPointers, ForcedOnEveryPassOnlyFor20kmhTransillumination)
{
    const RedPointerCase& c = GetParam();
    conversion();
    // Typing happens before choosing the lighting mode, so the pass sees both in the same state.
    for (char32_t ch : c.typedStart)
        form.ComboBox1.userType(ch);
    if (c.transillumination)
        form.RadioButton2.userClick();
    else
        form.RadioButton1.userClick();
    tick();
    EXPECT_EQ(form.CheckBox8.checked(), c.forced);
    EXPECT_EQ(form.CheckBox9.checked(), c.forced);

    // Two rounds show the forcing repeats on every pass, not only once; the user untick always
    // works because the boxes stay enabled.
    for (int round = 0; round < 2; ++round) {
        if (form.CheckBox8.checked())
            form.CheckBox8.userClick();
        if (form.CheckBox9.checked())
            form.CheckBox9.userClick();
        ASSERT_FALSE(form.CheckBox8.checked());
        tick();
        EXPECT_EQ(form.CheckBox8.checked(), c.forced) << round;
        EXPECT_EQ(form.CheckBox9.checked(), c.forced) << round;
        EXPECT_TRUE(form.CheckBox8.enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedPointers,
    testing::Values(RedPointerCase{"TwentyTransillumination", {U'2'}, true, true},
                    RedPointerCase{"ZeroTransillumination", {U'0'}, true, false},
                    RedPointerCase{"NoStartTransillumination", {}, true, false},
                    RedPointerCase{"TypedTextTransillumination", {U'2', U'x'}, true, false},
                    RedPointerCase{"TwentyNormalLighting", {U'2'}, false, false}),
    [](const testing::TestParamInfo<RedPointerCase>& row) { return std::string(row.param.name); });

// Forcing the red pointers adds nothing: the price goes 72 → 90 from the dials alone, and stays
// there.
TEST_F(Pass, RedPointersCostNothingWhenForced)
{
    conversion();
    form.ComboBox1.userPick(1);
    form.RadioButton2.userClick();
    EXPECT_EQ(ticks(3), (std::vector<std::string>{"72 €", "90 €", "90 €"}));
    EXPECT_TRUE(form.CheckBox8.checked());
}

struct WarningCase {
    const char* name;
    bool inverted;
    // `background`, `digits` and `maker` are item indices for ComboBox7, ComboBox8 and ComboBox5;
    // -1 means no selection.
    int background;
    int digits;
    int maker;
    bool shown;
};

class Warning : public Pass, public testing::WithParamInterface<WarningCase> {};

TEST_P(Warning, BothLinesTogetherForBlackOnWhiteInverted)
{
    const WarningCase& c = GetParam();
    conversion();
    // Clicking CheckBox2 selects inverted displays, which the warning requires along with index 0
    // on ComboBox7 and index 4 on ComboBox8.
    if (c.inverted) {
        form.CheckBox2.userClick();
    } else {
        // Whatever the boxes hold counts, even a five-item digit list beside normal displays.
        form.ComboBox8.setItems({"Rot", "Grün", "Blau", "Gelb", "Weiß"});
    }
    // setItemIndex bypasses handlers, so only the pass decides what the labels show.
    form.ComboBox7.setItemIndex(c.background);
    form.ComboBox8.setItemIndex(c.digits);
    form.ComboBox5.setItemIndex(c.maker);
    tick();
    EXPECT_EQ(form.Label13.visible(), c.shown);
    EXPECT_EQ(form.Label20.visible(), c.shown);

    // Any change away from the combination hides both again on the next pass.
    form.ComboBox8.setItemIndex(c.digits == 4 ? 3 : 4);
    form.ComboBox7.setItemIndex(-1);
    tick();
    EXPECT_FALSE(form.Label13.visible());
    EXPECT_FALSE(form.Label20.visible());
}

// The three shown rows differ only in maker (2, 0 and -1), so the maker index plays no part in the
// warning.
INSTANTIATE_TEST_SUITE_P(Cases, Warning,
                         testing::Values(WarningCase{"InvertedBlackOnWhite", true, 0, 4, 2, true},
                                         WarningCase{"MakerNotConsultedVdo", true, 0, 4, 0, true},
                                         WarningCase{"MakerNotConsultedNone", true, 0, 4, -1, true},
                                         WarningCase{"InvertedOtherDigits", true, 0, 3, 2, false},
                                         WarningCase{"InvertedNoDigits", true, 0, -1, 2, false},
                                         WarningCase{"InvertedNoBackground", true, -1, 4, 2, false},
                                         WarningCase{"NormalDisplays", false, 0, 4, 2, false}),
                         [](const testing::TestParamInfo<WarningCase>& row) {
                             return std::string(row.param.name);
                         });

// The same warning reached through the user's own clicks and picks instead of direct index writes.
TEST_F(Pass, WarningFollowsTheUsersPicks)
{
    conversion();
    form.CheckBox2.userClick();
    form.ComboBox7.userPick(0);
    form.ComboBox8.userPick(4);
    EXPECT_EQ(form.ComboBox8.text(), "Weiß");
    tick();
    EXPECT_TRUE(form.Label13.visible());
    EXPECT_TRUE(form.Label20.visible());
    form.CheckBox2.userClick(); // back to normal displays: both selections are gone
    tick();
    EXPECT_FALSE(form.Label13.visible());
    EXPECT_FALSE(form.Label20.visible());
}

// The listener is attached only after two passes, so the forced changes of the first pass are not
// counted.
TEST_F(Pass, SteadyStatePassesChangeNothing)
{
    conversion();
    form.RadioButton2.userClick();
    form.ComboBox1.userPick(1);
    form.CheckBox2.userClick();
    form.ComboBox7.userPick(0);
    form.ComboBox8.userPick(4);
    ticks(2);
    ChangeCounter counter;
    form.setListener(&counter);
    ticks(5);
    // gtest builds the failure message only when the check fails, so front() is evaluated only
    // when `changes` holds an entry.
    EXPECT_TRUE(counter.changes.empty()) << counter.changes.front().first;
}

// The same setup that makes the pass force the red pointers and both dial boxes.
TEST_F(Pass, RaisesNoHandlers)
{
    // Nothing the pass writes has a handler: the forced ticks show no notices and change no lists.
    conversion();
    form.ComboBox1.userPick(1);
    form.RadioButton2.userClick();
    // A snapshot of ComboBox2's items before the passes, so any list rewrite by a handler would
    // show as a difference.
    const auto lists = form.ComboBox2.items();
    ticks(3);
    EXPECT_TRUE(p.messages.shown.empty());
    EXPECT_EQ(form.ComboBox2.items(), lists);
    EXPECT_FALSE(form.ComboBox9.enabled());
}

} // namespace
