// A long random session on the order window, and proof that its checks can fail.
//
// TACHO_RANDOM_ACTIONS and TACHO_RANDOM_SEED choose the length and the seed of the long session;
// a failure names both, so the same session can be replayed.

#include "form/windowdescription.h"
#include "fuzzsessions.h"
#include "randomactions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using randomactions::Driver;

constexpr std::uint64_t kActions = 200000;
constexpr std::uint64_t kSeed = 1;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(value, &end, 10);
    if (*end != '\0') {
        ADD_FAILURE() << name << " must be a decimal number, not \"" << value << "\"";
        return fallback;
    }
    return parsed;
}

// Decides 0 every time: no refusals, no waits in message boxes; the test says what happens.
struct Zeros final : randomactions::Choices {
    std::uint32_t below(std::uint32_t) override { return 0; }
};

TEST(RandomActions, EveryRuleHoldsThroughoutALongSession)
{
    const std::uint64_t actions = fromEnvironment("TACHO_RANDOM_ACTIONS", kActions);
    const std::uint64_t seed = fromEnvironment("TACHO_RANDOM_SEED", kSeed);
    randomactions::SeededChoices choices(seed);
    Driver driver(choices);

    const auto start = std::chrono::steady_clock::now();
    driver.run(actions);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    const randomactions::Counts& c = driver.counts();
    std::ostringstream figures;
    figures << "random actions: " << c.actions << " actions, " << c.checks << " checks, seed " << seed << " ("
            << c.passes << " passes, " << c.orderCodes << " order codes, " << c.messages << " message boxes, "
            << took.count() << " s)";
    std::cout << figures.str() << std::endl;
    // The test runner keeps a passing test's output to itself; the build's log shows this file.
    if (const char* file = std::getenv("TACHO_RANDOM_FIGURES"))
        std::ofstream(file) << figures.str() << '\n';
    ASSERT_FALSE(driver.failed()) << driver.failure() << "\nreplay: TACHO_RANDOM_SEED=" << seed
                                  << " TACHO_RANDOM_ACTIONS=" << c.actions;
    EXPECT_GE(c.actions, actions);
    if (actions >= kActions) {
        // A session this long reaches every state the rules speak of; if it does not, the driver
        // has stopped exploring and the rules above were checked in vain.
        EXPECT_GT(c.transillumination, 0u);
        EXPECT_GT(c.transilluminationAt20, 0u);
        EXPECT_GT(c.normalLighting, 0u);
        EXPECT_GT(c.warningLines, 0u);
        EXPECT_GT(c.golf4Pointers, 0u);
        EXPECT_GT(c.orderCodes, 0u);
        EXPECT_GT(c.messages, 0u);
    }
}

std::vector<std::uint8_t> randomBytes(std::uint64_t seed, std::size_t size)
{
    randomactions::SeededChoices choices(seed);
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(choices.below(256));
    return bytes;
}

// A window brought back to its designed state is a window just made: after any session, a broken
// one included, the same seed plays the same session on it as on a fresh one.
TEST(RandomActions, ARestartedWindowIsAFreshOne)
{
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        randomactions::SeededChoices earlier(seed * 101);
        Driver reused(earlier);
        reused.run(300 * seed);
        ASSERT_FALSE(reused.failed()) << reused.failure();
        if (seed % 2 == 0) {
            reused.form().Memo8.setText("-1,-1");
            reused.checkBetweenActions();
            ASSERT_TRUE(reused.failed());
        }

        randomactions::SeededChoices again(seed);
        reused.restart(again);
        randomactions::SeededChoices fresh(seed);
        Driver made(fresh);
        EXPECT_FALSE(reused.failed()) << reused.failure();
        EXPECT_EQ(reused.snapshot(), made.snapshot()) << "seed " << seed;
        EXPECT_EQ(reused.form().pricedInputs(), made.form().pricedInputs());

        reused.run(3000);
        made.run(3000);
        EXPECT_FALSE(reused.failed()) << reused.failure();
        EXPECT_EQ(reused.snapshot(), made.snapshot()) << "seed " << seed;
        EXPECT_EQ(reused.counts().checks, made.counts().checks);
        EXPECT_EQ(reused.counts().messages, made.counts().messages);
        EXPECT_EQ(reused.platform().clipboard.content, made.platform().clipboard.content);
    }
}

// The fuzzer's sessions share one window; each input must play as it would on its own.
TEST(RandomActions, EachOfTheFuzzersInputsPlaysAsOnAFreshWindow)
{
    const std::vector<std::uint8_t> inputs[] = {
        randomBytes(1, 4096), randomBytes(2, 300), {}, randomBytes(3, 64)};
    randomactions::FuzzSessions reused;
    for (const std::vector<std::uint8_t>& input : inputs) {
        ASSERT_TRUE(reused.play(input.data(), input.size()).empty()) << reused.driver().failure();
        randomactions::FuzzSessions fresh;
        ASSERT_TRUE(fresh.play(input.data(), input.size()).empty()) << fresh.driver().failure();
        EXPECT_EQ(reused.driver().snapshot(), fresh.driver().snapshot());
        EXPECT_EQ(reused.driver().counts().checks, fresh.driver().counts().checks);
        EXPECT_EQ(reused.driver().counts().actions, fresh.driver().counts().actions);
    }
}

// Short sessions that each start from a fresh window visit the early states again and again.
TEST(RandomActions, ShortSessionsFromAFreshWindow)
{
    for (std::uint64_t seed = 1000; seed < 1020; ++seed) {
        randomactions::SeededChoices choices(seed);
        Driver driver(choices);
        driver.run(1000);
        ASSERT_FALSE(driver.failed()) << driver.failure() << "\nseed " << seed;
    }
}

TEST(RandomActions, TheSameSeedPlaysTheSameSession)
{
    randomactions::SeededChoices first(42);
    randomactions::SeededChoices second(42);
    randomactions::SeededChoices other(43);
    Driver a(first);
    Driver b(second);
    Driver c(other);
    a.run(3000);
    b.run(3000);
    c.run(3000);
    EXPECT_EQ(a.snapshot(), b.snapshot());
    EXPECT_EQ(a.counts().checks, b.counts().checks);
    EXPECT_NE(a.snapshot(), c.snapshot());
}

TEST(RandomActions, BytesDecodeIntoActionsUntilTheyRunOut)
{
    const std::uint8_t bytes[] = {2, 0, 0, 7, 1, 3, 5, 9, 200, 17, 4, 4, 4, 4, 90, 91, 92, 250, 11, 12, 13};
    randomactions::ByteChoices choices(bytes, sizeof bytes);
    Driver driver(choices);
    driver.run(1000000);
    EXPECT_TRUE(choices.exhausted());
    EXPECT_FALSE(driver.failed()) << driver.failure();
    EXPECT_GT(driver.counts().actions, 0u);
    EXPECT_LT(driver.counts().actions, sizeof bytes);

    randomactions::ByteChoices none(nullptr, 0);
    Driver idle(none);
    idle.run(1000000);
    EXPECT_EQ(idle.counts().actions, 0u);
}

// Each row breaks the window on purpose; the driver must notice and name the rule. `breakIt`
// only breaks, so the fuzzer's sessions can run into the fault on their own; `reveal` is what the
// seeded driver does next to run into it.
struct Breakage {
    const char* name;
    std::function<void(Driver&)> breakIt;
    std::function<void(Driver&)> reveal;
    const char* rule;
    bool randomSession = false; // the driver decides at random, else it decides 0 every time
    // The rule the fuzzer's session breaks first, when another rule than `rule` sees the fault
    // sooner there.
    const char* fuzzRule = nullptr;
};

void afterEveryPass(Driver& d, std::function<void(TForm1&)> extra)
{
    TForm1& form = d.form();
    form::Event pass = form.Timer1.OnTimer;
    form.Timer1.OnTimer = [pass, extra, &form](form::Control* sender) {
        pass(sender);
        extra(form);
    };
}

void toTransillumination(TForm1& form)
{
    form.RadioButton3.userClick();
    form.RadioButton2.userClick();
}

void onePass(Driver& d)
{
    d.pass();
}

void betweenActions(Driver& d)
{
    d.checkBetweenActions();
}

void longSession(Driver& d)
{
    d.run(20000);
}

const Breakage kBreakages[] = {
    // Nothing the interlocks do locks the box here, so its explanation falls back on the rule,
    // which takes the box to be usable.
    {"ReasonThatNoLongerHolds",
     [](Driver& d) {
         d.form().RadioButton3.userClick();
         d.form().CheckBox6.setEnabled(false);
     },
     onePass, "every reason shown holds"},
    {"GroupLockedInConversionMode",
     [](Driver& d) {
         d.form().RadioButton3.userClick();
         d.form().GroupBox4.setEnabled(false);
     },
     betweenActions, "the conversion groups are enabled exactly in conversion mode"},
    {"SecondRedZoneEnd",
     [](Driver& d) {
         d.form().ComboBox4.setItems({"7000 U/Min", "7500 U/Min"});
     },
     betweenActions, "ComboBox4 holds one item"},
    {"ScratchBufferLeftFilled", [](Driver& d) { d.form().Memo8.setText("-1,-1"); }, betweenActions,
     "Memo8 is blank again"},
    {"CaptionBesideThePrice",
     [](Driver& d) { afterEveryPass(d, [](TForm1& form) { form.Label19.setCaption("13 €"); }); }, onePass,
     "Label19 shows the price"},
    {"PriceFromLaterStates",
     [](Driver& d) {
         TForm1& form = d.form();
         form::Event pass = form.Timer1.OnTimer;
         form.Timer1.OnTimer = [pass, &form](form::Control* sender) {
             form.CheckBox5.setChecked(!form.CheckBox5.checked());
             pass(sender);
         };
     },
     onePass, "the price is the price table applied to the states at the start of the pass"},
    {"DialsUnlockedUnderTransillumination",
     [](Driver& d) {
         toTransillumination(d.form());
         afterEveryPass(d, [](TForm1& form) { form.CheckBox10.setEnabled(true); });
     },
     onePass, "with \"Durchleuchttechnik\" both dial boxes are ticked and locked"},
    {"PassThatNeverSettles",
     [](Driver& d) {
         afterEveryPass(d, [](TForm1& form) { form.Label1.setCaption(form.Label1.caption() + "."); });
     },
     [](Driver& d) {
         d.pass();
         d.pass();
     },
     "a third pass in a row changes nothing"},
    {"MessageFromAPass",
     [](Driver& d) { afterEveryPass(d, [&d](TForm1&) { d.platform().messages.showMessage("?"); }); }, onePass,
     "a pass shows no message box"},
    {"CommaInAnAddressField",
     [](Driver& d) {
         form::ControlDescription takesCommas = *form::findControl("Edit1");
         takesCommas.rejectsCommas = false;
         d.form().Edit1.load(takesCommas);
         d.form().Edit1.userReplace(0, 0, "Hans,Peter");
     },
     [](Driver& d) { d.buildOrderCode(); }, "the order code holds exactly 30 values", false,
     "an address field holds valid UTF-8 without commas"},
    // Handlers that forget their work: only the random session can run into the consequences.
    {"DialOnlyModeKeepsItsOptions", [](Driver& d) { d.form().RadioButton4.OnClick = {}; }, longSession,
     "the conversion groups are enabled exactly in conversion mode", true},
    {"Golf4PointersWithoutTheirInterlock", [](Driver& d) { d.form().CheckBox3.OnClick = {}; }, longSession,
     "the action shows exactly its own message boxes", true},
    {"RedZoneEndNotFollowing", [](Driver& d) { d.form().ComboBox3.OnChange = {}; }, longSession,
     "the end of the red zone follows its start", true},
};

class RandomActionsNotice : public testing::TestWithParam<Breakage> {};

TEST_P(RandomActionsNotice, ABrokenRule)
{
    const Breakage& row = GetParam();
    Zeros zeros;
    randomactions::SeededChoices seeded(7);
    Driver driver(row.randomSession ? static_cast<randomactions::Choices&>(seeded) : zeros);
    ASSERT_FALSE(driver.failed()) << driver.failure();
    row.breakIt(driver);
    row.reveal(driver);
    ASSERT_TRUE(driver.failed());
    EXPECT_NE(driver.failure().find(row.rule), std::string::npos) << driver.failure();
}

// The fuzzer's own sessions, each on the one window they share, run into the same faults: the
// empty input first, which only restarts and ends the session, then inputs of random bytes.
TEST_P(RandomActionsNotice, ABrokenRuleInTheFuzzersSessions)
{
    const Breakage& row = GetParam();
    std::string failure;
    for (std::uint64_t seed = 0; seed < 64 && failure.empty(); ++seed) {
        const std::vector<std::uint8_t> input = randomBytes(seed, seed == 0 ? 0 : 4096);
        randomactions::FuzzSessions sessions;
        ASSERT_TRUE(sessions.play(input.data(), input.size()).empty()) << "the window was broken already";
        sessions.afterRestart = row.breakIt;
        failure = sessions.play(input.data(), input.size());
    }
    ASSERT_FALSE(failure.empty()) << "no session of the fuzzer noticed";
    const bool named = failure.find(row.rule) != std::string::npos ||
                       (row.fuzzRule && failure.find(row.fuzzRule) != std::string::npos);
    EXPECT_TRUE(named) << failure;
    EXPECT_NE(failure.find("last steps:\n  #"), std::string::npos) << "the report names the steps";
}

INSTANTIATE_TEST_SUITE_P(Breakages, RandomActionsNotice, testing::ValuesIn(kBreakages),
                         [](const testing::TestParamInfo<Breakage>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
