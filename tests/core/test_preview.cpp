// What the preview draws of an order: scales, red zone, dial positions, lighting, pointers and
// display as the window's controls say, neutral defaults named where a choice is still open,
// and the words that describe the picture.

#include "fakeplatform.h"
#include "form/tform1.h"
#include "preview/description.h"
#include "preview/drawingof.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

using namespace preview;

using Steps = std::function<void(TForm1&)>;

// Builds a Choices set by adding each listed choice; an empty list gives the same set as the {}
// used in the tables.
Choices choices(std::initializer_list<Choice> list)
{
    Choices set;
    for (Choice choice : list)
        set.add(choice);
    return set;
}

// A case's name without the spaces and commas that read well in the table.
template <class Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    // gtest accepts only letters, digits and underscores in parameter names, so everything else is
    // dropped: "Red zone of a diesel" becomes "Redzoneofadiesel". The cast to unsigned char keeps
    // isalnum defined for the bytes of non-ASCII characters. Two names that reduce to the same
    // string would clash.
    std::string name;
    for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    }
    return name;
}

// The window after `steps` and the two passes that settle what they force.
class Preview : public testing::Test {
protected:
    // Every call works on the same form, so a second call in one test builds on the state the
    // first left, as DescribesTheOrderInWords relies on.
    Drawing after(const Steps& steps)
    {
        steps(form);
        p.ticker.tick(2);
        return drawingOf(form);
    }

    FakePlatform p;
    TForm1 form{p.platform};
};

void conversion(TForm1& f)
{
    // Chooses the conversion, which the lighting, pointer and display cases need before their
    // groups can be picked.
    f.RadioButton3.userClick();
}

// An order with the original instrument described: 0 to 240 km/h, red zone from 6000 U/Min.
void described(TForm1& f)
{
    // Start before end: picking a start replaces the end's list and empties its choice, so the end
    // has to follow it. ComboBox11 index 0 draws the black dial and closes the dial colour choice.
    f.ComboBox1.userPick(0);
    f.ComboBox2.userPick(2);
    f.ComboBox3.userPick(2);
    f.ComboBox11.userPick(0);
}

struct ScaleCase {
    // Turned into the test name by caseName.
    const char* name;
    // Run on the form before the two settling passes.
    Steps steps;
    int speedStart;
    int speedEnd;
    int revEnd;
    // nullopt means no red zone is drawn.
    std::optional<RedZone> redZone;
    // Choices still unmade that the drawing fills with a neutral default.
    Choices open;
};

class Scales : public Preview, public testing::WithParamInterface<ScaleCase> {};

TEST_P(Scales, FollowTheOriginalInstrument)
{
    const ScaleCase& c = GetParam();
    const Drawing d = after(c.steps);
    EXPECT_EQ(d.speedometer.start, c.speedStart);
    EXPECT_EQ(d.speedometer.end, c.speedEnd);
    EXPECT_EQ(d.revCounter.start, 0);
    EXPECT_EQ(d.revCounter.end, c.revEnd);
    EXPECT_EQ(d.redZone, c.redZone);
    EXPECT_EQ(d.open, c.open);
    // At rest on the start of each scale, as the instrument leaves the car.
    EXPECT_EQ(d.pointers.speed, c.speedStart);
    EXPECT_EQ(d.pointers.revolutions, 0);
}

// The rev counter's end follows the red zone: 4500–5500 ends at 6000, 6000–7000 at 7000 and
// 6900–7500 at 8000. Untouched, the drawing shows 0 to 220 km/h and 7000 U/Min, with four choices
// named open.
INSTANTIATE_TEST_SUITE_P(
    Preview, Scales,
    testing::Values(ScaleCase{"Untouched", [](TForm1&) {}, 0, 220, 7000, std::nullopt,
                              choices({Choice::SpeedStart, Choice::SpeedEnd, Choice::RedZoneStart,
                                       Choice::DialColour})},
                    ScaleCase{"From0To240With6000", described, 0, 240, 7000, RedZone{6000, 7000}, {}},
                    ScaleCase{"From20To260With6900",
                              [](TForm1& f) {
                                  described(f);
                                  // Picking a new start after described empties the end again, so
                                  // index 2 is picked from the 20 km/h list, where it is 260.
                                  f.ComboBox1.userPick(1);
                                  f.ComboBox2.userPick(2);
                                  f.ComboBox3.userPick(4);
                              },
                              20,
                              260,
                              8000,
                              RedZone{6900, 7500},
                              {}},
                    ScaleCase{"Red zone of a diesel",
                              [](TForm1& f) {
                                  described(f);
                                  f.ComboBox3.userPick(0);
                              },
                              0,
                              240,
                              6000,
                              RedZone{4500, 5500},
                              {}},
                    // A new start of the scale empties the end's choice; the start's own list stays.
                    ScaleCase{"End to be chosen again",
                              [](TForm1& f) {
                                  described(f);
                                  // The end is not picked again, so the speedometer falls back to
                                  // 220 while SpeedEnd is open; the red zone from described is
                                  // kept.
                                  f.ComboBox1.userPick(1);
                              },
                              20, 220, 7000, RedZone{6000, 7000}, choices({Choice::SpeedEnd})},
                    // Typing into the red zone's end unselects it; the picture keeps the end of the start.
                    ScaleCase{"Red zone end typed over",
                              [](TForm1& f) {
                                  described(f);
                                  // A typed character leaves ComboBox4 with nothing selected.
                                  f.ComboBox4.userType(U'x');
                              },
                              0, 240, 7000, RedZone{6000, 7000}, choices({Choice::RedZoneEnd})},
                    // Chosen before the start: the placeholder " " is no end.
                    ScaleCase{"Placeholder end picked",
                              [](TForm1& f) {
                                  // The placeholder is picked while no start is chosen, so neither
                                  // a red zone nor RedZoneEnd appears. ComboBox11 index 1 closes
                                  // DialColour.
                                  f.ComboBox4.userPick(0);
                                  f.ComboBox11.userPick(1);
                              },
                              0, 220, 7000, std::nullopt,
                              choices({Choice::SpeedStart, Choice::SpeedEnd, Choice::RedZoneStart})}),
    caseName<ScaleCase>);

TEST(PreviewScale, TicksRunFromZeroToTheEndWithFiguresAtEveryMajorStep)
{
    // 20 to 260 in steps of 10 gives (260-20)/10+1 = 25 ticks. Sweep 240 over a span of 240 is one
    // degree per km/h, so 30 km/h lies at 250.
    const Scale speed{.start = 20,
                      .end = 260,
                      .minorStep = 10,
                      .majorStep = 20,
                      .figureDivisor = 1,
                      .zeroAngle = 240,
                      .sweep = 240};
    const std::vector<Tick> ticks = speed.ticks();
    ASSERT_EQ(ticks.size(), 25u);
    EXPECT_EQ(ticks.front(), (Tick{240, true, 20}));
    EXPECT_EQ(ticks[1], (Tick{250, false, 0}));
    // 260 lies at 240+240 = 480, wrapped to 120: angles are kept within one turn.
    EXPECT_EQ(ticks.back(), (Tick{120, true, 260}));

    // A negative sweep runs the other way. angleOf(7000) = 120-240 = -120, wrapped to 240, and
    // angleOf(3500) = 120-120 = 0. Major figures are the value divided by 1000.
    const Scale revs{.start = 0,
                     .end = 7000,
                     .minorStep = 500,
                     .majorStep = 1000,
                     .figureDivisor = 1000,
                     .zeroAngle = 120,
                     .sweep = -240};
    std::vector<int> figures;
    for (const Tick& tick : revs.ticks())
        if (tick.major)
            figures.push_back(tick.figure);
    EXPECT_EQ(figures, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_DOUBLE_EQ(revs.angleOf(7000), 240);
    EXPECT_DOUBLE_EQ(revs.angleOf(3500), 0);
}

TEST_F(Preview, RedZoneLiesAtTheTopEndOfTheRevCounter)
{
    const Drawing d = after(described);
    ASSERT_TRUE(d.redZone);
    // 0 at 8 o'clock, 7000 at 4 o'clock: 6000 sits six sevenths of the way round.
    EXPECT_NEAR(d.revCounter.angleOf(d.redZone->from), 240 + 240.0 * 6 / 7 - 360, 1e-9);
    // 7000 is the full sweep: 240 + 240 = 480, wrapped to 120.
    EXPECT_DOUBLE_EQ(d.revCounter.angleOf(d.redZone->to), 120);
}

struct PositionCase {
    // ComboBox12 index, compared with the drawing's position after a cast to DialPosition.
    int position;
    // Whether CheckBox6 is ticked.
    bool reverse;
    double speedZero;
    double speedSweep;
    double revZero;
};

class Positions : public Preview, public testing::WithParamInterface<PositionCase> {};

// Where each gauge's zero sits, the speedometer named first; running the other way turns its
// scale anticlockwise, in the normal position as the mirror image of the usual one.
TEST_P(Positions, PutEachZeroWhereTheItemSays)
{
    const PositionCase& c = GetParam();
    const Drawing d = after([&](TForm1& f) {
        described(f);
        conversion(f);
        f.ComboBox5.userPick(1);
        if (c.reverse)
            f.CheckBox6.userClick();
        f.ComboBox12.userPick(c.position);
    });
    // The item index maps straight onto DialPosition.
    EXPECT_EQ(d.position, static_cast<DialPosition>(c.position));
    EXPECT_EQ(d.reverseRunning, c.reverse);
    EXPECT_DOUBLE_EQ(d.speedometer.zeroAngle, c.speedZero);
    EXPECT_DOUBLE_EQ(d.speedometer.sweep, c.speedSweep);
    EXPECT_DOUBLE_EQ(d.revCounter.zeroAngle, c.revZero);
    // Running the other way never turns the rev counter: its sweep stays +240 in every case.
    EXPECT_DOUBLE_EQ(d.revCounter.sweep, 240);
    // The start is drawn at the zero angle whichever way the scale turns.
    EXPECT_DOUBLE_EQ(d.speedometer.angleOf(d.speedometer.start), c.speedZero);
}

// Reversed at position 0, the speedometer starts at 120, where the normal scale ends (240+240
// wraps to 120), and sweeps -240 back. The rev counter keeps zero 240 either way.
INSTANTIATE_TEST_SUITE_P(
    Preview, Positions,
    testing::Values(PositionCase{0, false, 240, 240, 240}, PositionCase{0, true, 120, -240, 240},
                    PositionCase{1, false, 0, 240, 0}, PositionCase{2, false, 90, 240, 270},
                    PositionCase{3, false, 270, 240, 90}, PositionCase{4, true, 270, -240, 270},
                    PositionCase{5, false, 90, 240, 90}));

struct LookCase {
    const char* name;
    Steps steps;
    // Dial colour drawn.
    Colour dial;
    Colour figures;
    Lighting lighting;
    // Colour of the light, only compared when there is lighting.
    Colour light;
    PointerKind pointer;
    Colour pointerColour;
    // LED tip colour, nullopt when no tips are drawn.
    std::optional<Colour> ledTip;
    bool uvGlow;
    // Choices still unmade that the drawing fills with a neutral default.
    Choices open;
};

class Looks : public Preview, public testing::WithParamInterface<LookCase> {};

TEST_P(Looks, ShowTheChosenColours)
{
    const LookCase& c = GetParam();
    const Drawing d = after([&](TForm1& f) {
        described(f);
        c.steps(f);
    });
    EXPECT_EQ(d.dial, c.dial);
    EXPECT_EQ(d.figures, c.figures);
    EXPECT_EQ(d.lighting, c.lighting);
    // With no lighting the light's colour is not part of the picture, so it is not compared.
    if (c.lighting != Lighting::None) {
        EXPECT_EQ(d.light, c.light);
    }
    EXPECT_EQ(d.pointers.kind, c.pointer);
    EXPECT_EQ(d.pointers.colour, c.pointerColour);
    EXPECT_EQ(d.pointers.ledTip, c.ledTip);
    EXPECT_EQ(d.pointers.uvGlow, c.uvGlow);
    EXPECT_EQ(d.open, c.open);
}

INSTANTIATE_TEST_SUITE_P(
    Preview, Looks,
    testing::Values(LookCase{"White dial, no lighting ordered",
                             [](TForm1& f) { f.ComboBox11.userPick(1); },
                             Colour::Weiss,
                             Colour::Schwarz,
                             Lighting::None,
                             Colour::Weiss,
                             PointerKind::Original,
                             Colour::Weiss,
                             std::nullopt,
                             false,
                             {}},
                    LookCase{"Conversion without lighting yet", conversion, Colour::Schwarz, Colour::Weiss,
                             Lighting::None, Colour::Weiss, PointerKind::Original, Colour::Weiss,
                             std::nullopt, false, choices({Choice::Lighting})},
                    LookCase{"Normal lighting, colour open",
                             [](TForm1& f) {
                                 // The light colour is never picked, so LightColour is open and
                                 // the light is drawn white.
                                 conversion(f);
                                 f.RadioButton1.userClick();
                                 f.ComboBox11.userPick(1);
                             },
                             Colour::Weiss, Colour::Schwarz, Lighting::Normal, Colour::Weiss,
                             PointerKind::Original, Colour::Weiss, std::nullopt, false,
                             choices({Choice::LightColour})},
                    // Transillumination forces the black dial; its figures glow in the light's colour.
                    LookCase{"Transillumination in blue with red pointers",
                             [](TForm1& f) {
                                 // The white dial is picked first, yet transillumination forces
                                 // black. ComboBox6 index 0 gives blue for the light and the
                                 // figures.
                                 f.ComboBox11.userPick(1);
                                 conversion(f);
                                 f.RadioButton2.userClick();
                                 f.ComboBox6.userPick(0);
                                 f.CheckBox8.userClick();
                             },
                             Colour::Schwarz,
                             Colour::Blau,
                             Lighting::Transillumination,
                             Colour::Blau,
                             PointerKind::Red,
                             Colour::Rot,
                             std::nullopt,
                             false,
                             {}},
                    // On a 20 km/h scale the pass adds red pointers and UV light to transillumination.
                    LookCase{"Transillumination on 20 km/h",
                             [](TForm1& f) {
                                 conversion(f);
                                 // The 20 km/h start with end index 0; ComboBox6 index 3 draws
                                 // green.
                                 f.ComboBox1.userPick(1);
                                 f.ComboBox2.userPick(0);
                                 f.RadioButton2.userClick();
                                 f.ComboBox6.userPick(3);
                             },
                             Colour::Schwarz,
                             Colour::Gruen,
                             Lighting::Transillumination,
                             Colour::Gruen,
                             PointerKind::Red,
                             Colour::Rot,
                             std::nullopt,
                             true,
                             {}},
                    LookCase{"Golf 4 pointers in blue",
                             [](TForm1& f) {
                                 // ComboBox6 index 2 draws a red light; CheckBox3 brings Golf 4
                                 // pointers, and ComboBox9 index 1 draws them blue.
                                 conversion(f);
                                 f.RadioButton1.userClick();
                                 f.ComboBox6.userPick(2);
                                 f.CheckBox3.userClick();
                                 f.ComboBox9.userPick(1);
                             },
                             Colour::Schwarz,
                             Colour::Weiss,
                             Lighting::Normal,
                             Colour::Rot,
                             PointerKind::Golf4,
                             Colour::Blau,
                             std::nullopt,
                             false,
                             {}},
                    LookCase{"LED tips in yellow with UV light",
                             [](TForm1& f) {
                                 conversion(f);
                                 f.RadioButton1.userClick();
                                 f.ComboBox6.userPick(1);
                                 // CheckBox4 draws LED tips in ComboBox10's index 4, yellow;
                                 // CheckBox9 adds the UV glow.
                                 f.CheckBox4.userClick();
                                 f.ComboBox10.userPick(4);
                                 f.CheckBox9.userClick();
                             },
                             Colour::Schwarz,
                             Colour::Weiss,
                             Lighting::Normal,
                             Colour::Weiss,
                             PointerKind::Original,
                             Colour::Weiss,
                             Colour::Gelb,
                             true,
                             {}},
                    // The LED colour's box is typed over, so nothing is selected in it.
                    LookCase{"LED colour open",
                             [](TForm1& f) {
                                 conversion(f);
                                 f.RadioButton1.userClick();
                                 f.ComboBox6.userPick(1);
                                 f.CheckBox4.userClick();
                                 // Typed over, the LED colour is open and the tip is drawn in its
                                 // default, red.
                                 f.ComboBox10.userType(U'x');
                             },
                             Colour::Schwarz, Colour::Weiss, Lighting::Normal, Colour::Weiss,
                             PointerKind::Original, Colour::Weiss, Colour::Rot, false,
                             choices({Choice::LedColour})}),
    caseName<LookCase>);

struct DisplayCase {
    const char* name;
    Steps steps;
    // nullopt when the drawing has no multi-function display.
    std::optional<Display> display;
    Choices open;
};

class Displays : public Preview, public testing::WithParamInterface<DisplayCase> {};

TEST_P(Displays, ShowTheMultiFunctionDisplayWhenThereIsOne)
{
    const DisplayCase& c = GetParam();
    // Shared base: described scales, conversion, normal lighting in blue, then the case's own
    // steps.
    const Drawing d = after([&](TForm1& f) {
        described(f);
        conversion(f);
        f.RadioButton1.userClick();
        f.ComboBox6.userPick(0);
        c.steps(f);
    });
    EXPECT_EQ(d.display, c.display);
    EXPECT_EQ(d.open, c.open);
}

// Display holds inverted, background, digits. Normal defaults are a white background with black
// digits; inverted ones a black background with white digits.
INSTANTIATE_TEST_SUITE_P(
    Preview, Displays,
    testing::Values(DisplayCase{"Without", [](TForm1&) {}, std::nullopt, {}},
                    DisplayCase{"NormalBackgroundOpen", [](TForm1& f) { f.CheckBox1.userClick(); },
                                Display{false, Colour::Weiss, Colour::Schwarz},
                                choices({Choice::DisplayBackground})},
                    DisplayCase{"NormalInGreen",
                                [](TForm1& f) {
                                    f.CheckBox1.userClick();
                                    f.ComboBox7.userPick(3);
                                },
                                Display{false, Colour::Gruen, Colour::Schwarz},
                                {}},
                    // Inverting swaps the lists, so the same indices name other colours.
                    DisplayCase{"InvertedWhiteOnBlack",
                                [](TForm1& f) {
                                    f.CheckBox1.userClick();
                                    f.CheckBox2.userClick();
                                    f.ComboBox7.userPick(0);
                                    // After inversion, ComboBox7 index 0 and ComboBox8 index 4 are
                                    // the same indices the order code test uses for Schwarz and
                                    // Weiß.
                                    f.ComboBox8.userPick(4);
                                },
                                Display{true, Colour::Schwarz, Colour::Weiss},
                                {}},
                    DisplayCase{"InvertedBothOpen",
                                [](TForm1& f) {
                                    f.CheckBox1.userClick();
                                    f.ComboBox7.userPick(3);
                                    // ComboBox7 is picked before inverting, so the swap empties it
                                    // and both colours are open, drawn with the inverted defaults.
                                    f.CheckBox2.userClick();
                                },
                                Display{true, Colour::Schwarz, Colour::Weiss},
                                choices({Choice::DisplayBackground, Choice::DisplayDigits})},
                    // A red zone from 6500 U/Min brings the display, and the box is locked ticked.
                    DisplayCase{"ForcedByTheRedZone", [](TForm1& f) { f.ComboBox3.userPick(3); },
                                Display{false, Colour::Weiss, Colour::Schwarz},
                                choices({Choice::DisplayBackground})}),
    caseName<DisplayCase>);

TEST_F(Preview, DescribesTheOrderInWords)
{
    Drawing d = after([](TForm1& f) {
        described(f);
        conversion(f);
        f.RadioButton2.userClick();
        f.ComboBox6.userPick(0);
        f.CheckBox8.userClick();
    });
    EXPECT_EQ(describe(d),
              "Tacho 0 bis 240 km/h, Drehzahlmesser bis 7000 U/Min, roter Bereich 6000 bis 7000 U/Min, "
              "Scheibe Schwarz, Durchleuchttechnik Blau, rote Zeiger");
    // With nothing open the text is empty, not a bare "Noch nicht gewählt:".
    EXPECT_EQ(describeOpenChoices(d), "");

    // Builds on the state just left: the speeds and red zone from described remain. CheckBox8
    // clicked a second time unticks it, so "rote Zeiger" drops out. The words follow a fixed
    // order, not the click order.
    d = after([](TForm1& f) {
        f.ComboBox5.userPick(1);
        f.CheckBox6.userClick();
        f.ComboBox12.userPick(2);
        f.CheckBox8.userClick();
        f.CheckBox4.userClick();
        f.ComboBox10.userPick(1);
        f.CheckBox1.userClick();
        f.CheckBox2.userClick();
        f.ComboBox7.userPick(0);
        f.ComboBox8.userPick(1);
    });
    EXPECT_EQ(describe(d),
              "Tacho 0 bis 240 km/h, andersrum laufend, Drehzahlmesser bis 7000 U/Min, roter Bereich "
              "6000 bis 7000 U/Min, Scheibe Schwarz, Stellung 3Uhr / 9Uhr, Durchleuchttechnik Blau, "
              "Zeigerspitzen LED Blau, MFA Anzeige invertiert, Hintergrund Schwarz, Zahlen Grün");
}

TEST_F(Preview, NamesTheNeutralDefaultOfEveryOpenChoice)
{
    const Drawing untouched = after([](TForm1&) {});
    // Only what is decided is described: no red zone phrase, and the dial named in its default
    // colour.
    EXPECT_EQ(describe(untouched), "Tacho 0 bis 220 km/h, Drehzahlmesser bis 7000 U/Min, Scheibe Schwarz");
    // Each open choice is listed with the default shown in brackets, in a fixed order.
    EXPECT_EQ(
        describeOpenChoices(untouched),
        "Noch nicht gewählt: Anfangsgeschwindigkeit (gezeigt: 0 km/h), Endgeschwindigkeit (gezeigt: 220 "
        "km/h), Anfang roter Bereich (gezeigt: ohne roten Bereich), Hauptfarbe (gezeigt: Schwarz)");

    const Drawing lit = after([](TForm1& f) {
        described(f);
        conversion(f);
        f.RadioButton1.userClick();
        f.CheckBox3.userClick();
        // The Golf 4 pointer colour is typed over and left open, drawn red; the unpicked light
        // colour is drawn white.
        f.ComboBox9.userType(U'x');
    });
    EXPECT_EQ(
        describeOpenChoices(lit),
        "Noch nicht gewählt: Farbe der Beleuchtung (gezeigt: Weiß), Farbe der Golf 4 Zeiger (gezeigt: Rot)");
}

// The preview derives its drawing after every pass; one that changed nothing gives the same one.
TEST_F(Preview, SteadyPassLeavesTheDrawingAlone)
{
    const Drawing before = after(described);
    p.ticker.tick();
    // One more pass changes nothing, so the drawing compares equal.
    EXPECT_EQ(drawingOf(form), before);
    form.ComboBox11.userPick(1);
    // A real pick gives a different drawing.
    EXPECT_NE(drawingOf(form), before);
}

TEST(PreviewItems, LeadingNumbers)
{
    EXPECT_EQ(leadingNumber("240 km/h"), 240);
    // Digits at the very start count with or without a following space.
    EXPECT_EQ(leadingNumber("20km/h"), 20);
    EXPECT_EQ(leadingNumber("7500 U/Min"), 7500);
    EXPECT_EQ(leadingNumber(" "), std::nullopt);
    EXPECT_EQ(leadingNumber(""), std::nullopt);
    // A placeholder, an empty string and a leading minus all give no number.
    EXPECT_EQ(leadingNumber("-5 km/h"), std::nullopt);
}

} // namespace
