// Tooltips of options that are locked or forced, and the itemised price.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "logic/explanations.h"
#include "logic/pricebreakdown.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Wraps a form on a fake platform and advances the fake ticker once at construction, so each case
// starts from the window's default order, which the cases treat as dial-only.
struct Window {
    FakePlatform p;
    TForm1 form{p.platform};
    Window() { p.ticker.tick(); }
    // Clicking RadioButton3 switches to the conversion order; cases without this call stay in the
    // dial-only order.
    void conversion() { form.RadioButton3.userClick(); }
    // Picks an item as the user would and then advances the ticker by two, so whatever the form
    // runs on the ticker after a pick has run before the next step or the check.
    void pick(form::ComboBox& box, int index)
    {
        box.userPick(index);
        p.ticker.tick(2);
    }
};

// One table row: name becomes the test's name, setUp drives the window into a state, control names
// the control passed to logic::explanation, and expected is its exact text.
struct ExplanationCase {
    const char* name;
    std::function<void(Window&)> setUp;
    const char* control;
    const char* expected;
};

class Explanation : public testing::TestWithParam<ExplanationCase> {};

TEST_P(Explanation, NamesTheRuleThatHoldsNow)
{
    // Each case builds a fresh window, so no ticks, picks or clicks carry over from one case to
    // the next.
    Window w;
    GetParam().setUp(w);
    EXPECT_EQ(logic::explanation(w.form, GetParam().control), GetParam().expected);
}

// Shared because two controls, CheckBox6 and CheckBox2, both give this text in the dial-only
// order.
const char* const kConversionOnly = "Nur beim „Tachoumbau“ wählbar.";

// The last argument turns each row's name into the gtest parameter name, so names must be unique
// and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    States, Explanation,
    testing::Values(
        ExplanationCase{"ReverseInDialOnlyMode", [](Window&) {}, "CheckBox6", kConversionOnly},
        ExplanationCase{"ReverseFree", [](Window& w) { w.conversion(); }, "CheckBox6",
                        "Nicht möglich bei Tachos von VDO und bei einer Skala ab 20 km/h."},
        ExplanationCase{"ReverseWithVdo",
                        [](Window& w) {
                            w.conversion();
                            // Per the expected text, index 0 of ComboBox5 is the maker VDO, which
                            // locks the reverse-running box.
                            w.pick(w.form.ComboBox5, 0);
                        },
                        "CheckBox6", "Nicht möglich, wenn der Tacho vom Hersteller VDO ist."},
        ExplanationCase{"ReverseAt20",
                        [](Window& w) {
                            w.conversion();
                            // Per the expected text, index 1 of ComboBox1 is the scale from 20
                            // km/h, the second lock on the same box.
                            w.pick(w.form.ComboBox1, 1);
                        },
                        "CheckBox6", "Nur bei einer Skala ab 0 km/h möglich."},
        ExplanationCase{
            "ReverseWithVdoAt20",
            [](Window& w) {
                w.conversion();
                w.pick(w.form.ComboBox5, 0);
                // With both locks active, the maker reason comes first and the scale reason
                // follows after one space.
                w.pick(w.form.ComboBox1, 1);
            },
            "CheckBox6",
            "Nicht möglich, wenn der Tacho vom Hersteller VDO ist. Nur bei einer Skala ab 0 km/h möglich."},
        // Picking 0 km/h after VDO unlocks the box again: then no VDO reason may be claimed.
        ExplanationCase{"ReverseUnlockedByZeroAfterVdo",
                        [](Window& w) {
                            w.conversion();
                            w.pick(w.form.ComboBox5, 0);
                            w.pick(w.form.ComboBox1, 0);
                        },
                        "CheckBox6", "Wird gesperrt, sobald „VDO“ oder „20km/h“ gewählt wird."},
        // The maker picked last unlocks the box at 20 km/h: the scale may not be claimed either.
        ExplanationCase{"ReverseUnlockedByTrwAfterTwenty",
                        [](Window& w) {
                            w.conversion();
                            w.pick(w.form.ComboBox1, 1);
                            // Index 1 of ComboBox5 is a maker other than VDO, so picking it last
                            // lifts the lock that the 20 km/h scale set.
                            w.pick(w.form.ComboBox5, 1);
                        },
                        "CheckBox6", "Wird gesperrt, sobald „VDO“ oder „20km/h“ gewählt wird."},
        // After 20 km/h and back both pointer options are usable, one of them ticked: "not together"
        // would be false for the other, and once both are ticked for the one locked again.
        ExplanationCase{"Golf4FreeBesideTipLeds",
                        [](Window& w) {
                            w.conversion();
                            // Ticks the pointer-tip LEDs before the scale goes to 20 km/h and
                            // back, so the Golf 4 box is checked while it is usable again.
                            w.form.CheckBox4.userClick();
                            w.pick(w.form.ComboBox1, 1);
                            w.pick(w.form.ComboBox1, 0);
                        },
                        "CheckBox3",
                        "Wird gesperrt, sobald „Zeigerspitzen LED“ angehakt oder „20km/h“ gewählt wird."},
        ExplanationCase{"TipLedsLockedBesideGolf4",
                        [](Window& w) {
                            w.conversion();
                            w.form.CheckBox4.userClick();
                            w.pick(w.form.ComboBox1, 1);
                            w.pick(w.form.ComboBox1, 0);
                            // Ticking Golf 4 last locks the tip LEDs, and only Golf 4 is named
                            // because the scale is back at 0 km/h.
                            w.form.CheckBox3.userClick();
                        },
                        "CheckBox4", "Gesperrt, weil „Golf 4 Zeiger“ angehakt ist."},
        // Golf 4 pointers at 20 km/h with transillumination: the red pointers are forced on while
        // they stay locked, so "not together" would be false.
        ExplanationCase{"RedPointersForcedBesideGolf4",
                        [](Window& w) {
                            w.conversion();
                            w.form.CheckBox3.userClick();
                            w.pick(w.form.ComboBox1, 1);
                            // RadioButton2 is transillumination; a radio click gets one ticker
                            // step instead of the two that pick uses.
                            w.form.RadioButton2.userClick();
                            // Both reasons appear in the order lock then forcing, joined by one
                            // space.
                            w.p.ticker.tick();
                        },
                        "CheckBox8",
                        "Gesperrt, weil „Golf 4 Zeiger“ angehakt ist. Bei einer Skala ab 20 km/h mit "
                        "„Durchleuchttechnik“ immer dabei."},
        ExplanationCase{"Golf4WithTipLeds",
                        [](Window& w) {
                            // Tip LEDs ticked at 0 km/h keep Golf 4 locked, and the text names
                            // only the conflict.
                            w.conversion();
                            w.form.CheckBox4.userClick();
                        },
                        "CheckBox3", "Nicht zusammen mit „Zeigerspitzen LED“."},
        ExplanationCase{"TipLedsAt20",
                        [](Window& w) {
                            w.conversion();
                            w.pick(w.form.ComboBox1, 1);
                        },
                        "CheckBox4", "Nur bei einer Skala ab 0 km/h möglich."},
        ExplanationCase{"RedPointersWithGolf4",
                        [](Window& w) {
                            w.conversion();
                            w.form.CheckBox3.userClick();
                        },
                        "CheckBox8", "Nicht zusammen mit „Golf 4 Zeiger“."},
        ExplanationCase{"UvForcedAt20WithTransillumination",
                        [](Window& w) {
                            w.conversion();
                            w.pick(w.form.ComboBox1, 1);
                            w.form.RadioButton2.userClick();
                            // After 20 km/h and transillumination, CheckBox9 is forced on rather
                            // than locked, and the text says so.
                            w.p.ticker.tick();
                        },
                        "CheckBox9", "Bei einer Skala ab 20 km/h mit „Durchleuchttechnik“ immer dabei."},
        ExplanationCase{"Golf4ColourWithoutGolf4", [](Window& w) { w.conversion(); }, "ComboBox9",
                        "Erst „Golf 4 Zeiger“ wählen."},
        ExplanationCase{"Golf4ColourWithGolf4",
                        [](Window& w) {
                            w.conversion();
                            // Once Golf 4 is ticked its colour box expects the empty text.
                            w.form.CheckBox3.userClick();
                        },
                        "ComboBox9", ""},
        ExplanationCase{"DialsLockedByTransillumination",
                        [](Window& w) {
                            w.conversion();
                            w.form.RadioButton2.userClick();
                            // Transillumination locks the dial option CheckBox5 because the dials
                            // are part of it.
                            w.p.ticker.tick();
                        },
                        "CheckBox5", "In der „Durchleuchttechnik“ enthalten."},
        ExplanationCase{"DialColourLockedByTransillumination",
                        [](Window& w) {
                            w.conversion();
                            w.form.RadioButton2.userClick();
                            w.p.ticker.tick();
                        },
                        "ComboBox11", "Bei „Durchleuchttechnik“ sind die Tachoscheiben schwarz."},
        ExplanationCase{"DialsFreeInDialOnlyMode", [](Window&) {}, "CheckBox5", ""},
        ExplanationCase{"TransilluminableWithNormalLighting",
                        [](Window& w) {
                            w.conversion();
                            // RadioButton1 is normal lighting; it locks the transilluminable-dials
                            // box.
                            w.form.RadioButton1.userClick();
                        },
                        "CheckBox10", "Nicht zusammen mit „Normale Beleuchtung“."},
        ExplanationCase{"MfaAt4500", [](Window& w) { w.pick(w.form.ComboBox3, 0); }, "CheckBox1",
                        "Bei einem roten Bereich ab 4500 U/Min gibt es keine MFA Anzeige."},
        ExplanationCase{"MfaAt6900", [](Window& w) { w.pick(w.form.ComboBox3, 4); }, "CheckBox1",
                        "Bei einem roten Bereich ab 6900 U/Min ist die MFA Anzeige immer dabei."},
        ExplanationCase{"InvertedDisplaysInDialOnlyMode", [](Window&) {}, "CheckBox2", kConversionOnly},
        ExplanationCase{"InvertedDisplaysInConversion", [](Window& w) { w.conversion(); }, "CheckBox2", ""}),
    [](const testing::TestParamInfo<ExplanationCase>& row) { return std::string(row.param.name); });

// Transillumination, Tavix dials and transilluminable dials collapse into one item of 90, so six
// ticks give four items: 90 + 15 + 50 + 15 = 170 in the sum line.
TEST(PriceBreakdown, TransilluminationIsOneItemIncludingTheDials)
{
    logic::PriceInputs inputs;
    inputs.transillumination = true;
    inputs.tavixDials = true;
    inputs.transilluminableDials = true;
    inputs.invertedDisplays = true;
    inputs.pointerTipLeds = true;
    inputs.reverseRunning = true;
    const std::vector<logic::PriceItem> items = logic::priceBreakdown(inputs);
    // ASSERT stops the test before items[0] is read when the count is off.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].caption, "Durchleuchttechnik inkl. Tachoscheiben");
    EXPECT_EQ(items[0].amount, 90);
    EXPECT_EQ(logic::priceBreakdownText(inputs), "Durchleuchttechnik inkl. Tachoscheiben: 90 €\n"
                                                 "Displays Invertieren: 15 €\n"
                                                 "Zeigerspitzen LED: 50 €\n"
                                                 "Tacho Andersrum laufen lassen: 15 €\n"
                                                 "Summe: 170 €");
}

// Eight flags give 2^8 = 256 combinations, contradictory ones included such as both lighting
// types, and each must itemise to the same total that priceOf returns.
TEST(PriceBreakdown, MatchesThePriceOfEveryCombinationOfTicks)
{
    for (unsigned bits = 0; bits < 256; ++bits) {
        logic::PriceInputs inputs;
        bool* flags[] = {&inputs.normalLighting, &inputs.transillumination,    &inputs.invertedDisplays,
                         &inputs.golf4Pointers,  &inputs.pointerTipLeds,       &inputs.reverseRunning,
                         &inputs.tavixDials,     &inputs.transilluminableDials};
        // Bit i sets flags[i]; for example bits = 5 sets normalLighting and invertedDisplays and
        // leaves the other six false.
        for (unsigned i = 0; i < 8; ++i)
            *flags[i] = (bits >> i) & 1u;
        int sum = 0;
        for (const logic::PriceItem& item : logic::priceBreakdown(inputs))
            sum += item.amount;
        // The streamed bits identify the failing combination in the test output.
        EXPECT_EQ(sum, logic::priceOf(inputs)) << "ticks " << bits;
    }
}

TEST(PriceBreakdown, UntouchedWindowListsTheDials)
{
    Window w;
    // The untouched window prices only the Tavix dials at 12, so CheckBox5 starts ticked.
    EXPECT_EQ(logic::priceBreakdownText(w.form.pricedInputs()), "Tavix Tachoscheiben: 12 €\nSumme: 12 €");
    // Unticking the dials leaves no priced option, and the text switches to the "Keine Option"
    // line with a sum of 0.
    w.form.CheckBox5.userClick();
    w.p.ticker.tick();
    EXPECT_EQ(logic::priceBreakdownText(w.form.pricedInputs()),
              "Keine Option mit Aufpreis gewählt.\nSumme: 0 €");
}

} // namespace
