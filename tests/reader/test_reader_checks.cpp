// The reader's checks of one order code: damaged codes are refused with one German message per
// problem, naming the position, the value found and what was expected; states the window never
// holds are warnings that leave the code valid.

#include "mailfixtures.h"
#include "order/ordercode.h"
#include "reader/codes/checkedorder.h"
#include "readertesting.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using mailfixtures::kUntouched;

// The header line that must come before every value line. mail() puts it in front of the values,
// so each case here is read as one header line followed by one value line.
const std::string kHeader(order::kHeader);
// A full conversion of a 0 km/h instrument with normal lighting, as the window leaves it.
const std::map<std::size_t, std::string> kConversion = {{0, "0"},  {1, "2"},  {2, "2"}, {3, "0"},
                                                        {4, "1"},  {6, "0"},  {7, "1"}, {8, "1"},
                                                        {10, "1"}, {12, "1"}, {13, "0"}};

// Takes the values by copy and overwrites only the positions named in `changes`, so kUntouched
// itself stays as it is. Positions go through at(), which throws on a position past the list
// instead of growing it. For example, line(kUntouched, {{2, "a"}}) gives "-1,-1,a,-1,…", with
// everything after position 2 untouched.
std::string line(std::vector<std::string> values, const std::map<std::size_t, std::string>& changes)
{
    for (const auto& [position, value] : changes)
        values.at(position) = value;
    // Joins the values with commas and no line end, so a trailing empty value shows up only as a
    // trailing comma.
    return mailfixtures::valueLineOf(values);
}

std::string mail(const std::string& valueLine)
{
    // The line end after the header is CRLF, while the value line has none. The reader must take a
    // code whose last value runs to the end of the input.
    return kHeader + "\r\n" + valueLine;
}

// Only the texts are compared, so a mismatch prints the German messages side by side rather than
// whole Problem objects.
std::vector<std::string> messages(const std::vector<reader::Problem>& problems)
{
    std::vector<std::string> texts;
    for (const reader::Problem& p : problems)
        texts.push_back(p.message);
    return texts;
}

struct DamagedCase {
    const char* name;
    std::string input;
    // Every message expected, in the order the reader reports them; the comparison is exact, so
    // one message too many also fails.
    std::vector<std::string> errors;
};

void PrintTo(const DamagedCase& row, std::ostream* out)
{
    *out << row.name;
}

class DamagedCode : public testing::TestWithParam<DamagedCase> {};

// The code must be found exactly once. It must carry exactly these errors, be invalid, and have no
// options read. A full run over the same bytes, given as standard input ("-"), must also end with
// kExitInvalid.
TEST_P(DamagedCode, IsRefusedWithOneMessagePerProblem)
{
    const DamagedCase& c = GetParam();
    const auto orders = readertesting::readOrders(c.input);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(messages(orders.front().errors), c.errors);
    EXPECT_FALSE(orders.front().valid());
    EXPECT_TRUE(orders.front().options.empty()) << "an invalid code is not read as an order";
    EXPECT_EQ(readertesting::run({{"-", c.input}}, false).status, reader::kExitInvalid);
}

// The untouched line ends in five empty values, so its last character is a comma. Dropping it
// leaves 29 values: "…,0,,,," splits into 29 fields, not 30.
const std::string kTooFew = line(kUntouched, {}).substr(0, line(kUntouched, {}).size() - 1);

// In the wrapped case, each line is quoted with "> " and the values are split over lines. The
// first two lines hold 13 and 8 values. The expected count of 21 shows that reading stops at the
// empty quoted line, and the last line of values is not joined on.
INSTANTIATE_TEST_SUITE_P(
    Reader, DamagedCode,
    testing::Values(
        DamagedCase{"TwentyNineValues",
                    mail(kTooFew),
                    {"Der Bestellcode hat 29 Werte, erwartet: genau 30 durch Kommas getrennte Werte."}},
        DamagedCase{"ThirtyOneValues",
                    mail(line(kUntouched, {}) + ","),
                    {"Der Bestellcode hat 31 Werte, erwartet: genau 30 durch Kommas getrennte Werte."}},
        DamagedCase{"OneValue",
                    mail("Hallo"),
                    {"Der Bestellcode hat 1 Wert, erwartet: genau 30 durch Kommas getrennte Werte."}},
        DamagedCase{"HeaderWithoutValues",
                    kHeader + "\r\n\r\n",
                    {"Nach der Kopfzeile „Bestellcode bitte per Mail Verschicken:“ folgt keine Wertezeile, "
                     "erwartet: 30 durch Kommas getrennte Werte."}},
        DamagedCase{"LetterInAnIndex",
                    mail(line(kUntouched, {{2, "a"}})),
                    {"Position 2 (Anfang roter Bereich): „a“ gefunden, erwartet: eine ganze Zahl ohne „+“, "
                     "Leerzeichen und führende Nullen: -1 oder 0 bis 4."}},
        DamagedCase{"IndexPastItsList",
                    mail(line(kUntouched, {{4, "4"}})),
                    {"Position 4 (Hersteller (Falls bekannt)): „4“ gefunden, erwartet: -1 oder 0 bis 3."}},
        DamagedCase{"IndexBelowMinusOne",
                    mail(line(kUntouched, {{14, "-2"}})),
                    {"Position 14 (Stellung): „-2“ gefunden, erwartet: -1 oder 0 bis 5."}},
        DamagedCase{"EndSpeedPastTheListOfItsStart",
                    mail(line(kUntouched, {{0, "0"}, {1, "3"}})),
                    {"Position 1 (Endgeschwindigkeit): „3“ gefunden, erwartet: -1 oder 0 bis 2 (Liste bei "
                     "Position 0 = 0, „0 km/h“)."}},
        DamagedCase{"DigitColourPastTheNormalList",
                    mail(line(kUntouched, {{16, "1"}})),
                    {"Position 16 (Farbe der Zahlen): „1“ gefunden, erwartet: -1 oder 0 (Liste bei Position "
                     "11 = 0)."}},
        DamagedCase{"BackgroundPastTheInvertedList",
                    mail(line(kUntouched, {{6, "0"}, {7, "1"}, {11, "1"}, {15, "1"}, {16, "-1"}})),
                    {"Position 15 (Hintergrundfarbe): „1“ gefunden, erwartet: -1 oder 0 (Liste bei Position "
                     "11 = 1)."}},
        DamagedCase{
            "RedZoneEndBeyondItsOneItem",
            mail(line(kUntouched, {{2, "1"}, {3, "1"}})),
            {"Position 3 (Ende roter Bereich): „1“ gefunden, erwartet: -1 oder 0 (Liste bei Position 2 "
             "= 1, „5500 U/Min“)."}},
        DamagedCase{"ListOfAWrongStartIsNotGuessed",
                    mail(line(kUntouched, {{0, "2"}, {1, "x"}})),
                    {"Position 0 (Anfangsgeschwindigkeit): „2“ gefunden, erwartet: -1, 0 oder 1.",
                     "Position 1 (Endgeschwindigkeit): „x“ gefunden, erwartet: -1 oder eine Zahl ab 0 (die "
                     "Liste hängt von Position 0 ab)."}},
        DamagedCase{"BothOrderKinds",
                    mail(line(kUntouched, {{7, "1"}})),
                    {"Positionen 6 und 7 (Nur Tachoscheiben-bestellung, Tachoumbau): „1“ und „1“ gefunden, "
                     "erwartet: genau eine der beiden ist 1."}},
        DamagedCase{"NoOrderKind",
                    mail(line(kUntouched, {{6, "0"}})),
                    {"Positionen 6 und 7 (Nur Tachoscheiben-bestellung, Tachoumbau): „0“ und „0“ gefunden, "
                     "erwartet: genau eine der beiden ist 1."}},
        DamagedCase{"BothLightings",
                    mail(line(kUntouched, {{6, "0"}, {7, "1"}, {8, "1"}, {9, "1"}})),
                    {"Positionen 8 und 9 (Normale Beleuchtung, Durchleuchttechnik): „1“ und „1“ gefunden, "
                     "erwartet: höchstens eine der beiden ist 1."}},
        DamagedCase{"FlagNeitherZeroNorOne",
                    mail(line(kUntouched, {{5, "2"}, {24, ""}})),
                    {"Position 5 (Mit MFA Anzeige): „2“ gefunden, erwartet: 0 oder 1.",
                     "Position 24 (Durchleuchtfähig): „“ gefunden, erwartet: 0 oder 1."}},
        DamagedCase{"PostcodeOfSixCharacters",
                    mail(line(kUntouched, {{28, "12345ä"}})),
                    {"Position 28 (PLZ): „12345ä“ gefunden (6 Zeichen), erwartet: höchstens 5 Zeichen."}},
        DamagedCase{"WrappedAndQuotedButCutShort",
                    "> " + kHeader +
                        "\r\n> -1,-1,-1,-1,-1,0,1,0,0,0,1,0,-1,\r\n> -1,0,-1,0,0,0,0,0\r\n>\r\n> "
                        "0,0,0,0,,,,,\r\n",
                    {"Der Bestellcode hat 21 Werte, erwartet: genau 30 durch Kommas getrennte Werte."}}),
    [](const testing::TestParamInfo<DamagedCase>& row) { return std::string(row.param.name); });

// The window writes indices one way only; anything else has been edited and is not guessed at.
class IndexSpelling : public testing::TestWithParam<const char*> {};

// Position 12 is set to each spelling below. Every one, including the empty text and the
// full-width digit, must give the same single message naming the text as found.
TEST_P(IndexSpelling, IsRefused)
{
    const auto order = readertesting::readOrders(mail(line(kUntouched, {{12, GetParam()}}))).at(0);
    EXPECT_EQ(messages(order.errors),
              std::vector<std::string>{"Position 12 (Hauptbeleuchtung, Farbe): „" + std::string(GetParam()) +
                                       "“ gefunden, erwartet: eine ganze Zahl ohne „+“, Leerzeichen und "
                                       "führende Nullen: -1 oder 0 bis 3."});
}

// Each value is a spelling that does not match the canonical "-1" or "0" to "3" form: a sign,
// spaces, a leading zero, a decimal point, hex, or a non-ASCII digit.
INSTANTIATE_TEST_SUITE_P(Reader, IndexSpelling,
                         testing::Values("+1", " 1", "1 ", "01", "-0", "--1", "1.0", "", "0x1", "１"));

// Five positions are changed, but 6 and 7 together break only the pair rule. So four messages are
// expected. The single-position problems come first, by position, and the message about the pair
// of positions 6 and 7 comes last.
TEST(ReaderChecks, EveryProblemOfOneCodeIsReported)
{
    const auto order = readertesting::readOrders(
                           mail(line(kUntouched, {{0, "+1"}, {6, "1"}, {7, "1"}, {17, "5"}, {28, "ABCDEF"}})))
                           .at(0);
    EXPECT_EQ(messages(order.errors),
              (std::vector<std::string>{
                  "Position 0 (Anfangsgeschwindigkeit): „+1“ gefunden, erwartet: eine ganze Zahl ohne „+“, "
                  "Leerzeichen und führende Nullen: -1, 0 oder 1.",
                  "Position 17 (Golf 4 Zeiger, Farbe): „5“ gefunden, erwartet: -1 oder 0 bis 4.",
                  "Position 28 (PLZ): „ABCDEF“ gefunden (6 Zeichen), erwartet: höchstens 5 Zeichen.",
                  "Positionen 6 und 7 (Nur Tachoscheiben-bestellung, Tachoumbau): „1“ und „1“ gefunden, "
                  "erwartet: genau eine der beiden ist 1."}));
}

// The changes apply to kUntouched directly, not to kConversion.
struct ValidCase {
    const char* name;
    std::map<std::size_t, std::string> changes;
};

void PrintTo(const ValidCase& row, std::ostream* out)
{
    *out << row.name;
}

class ValidCode : public testing::TestWithParam<ValidCase> {};

// Not only free of errors but of warnings too: each of these states is one the window itself can
// hold.
TEST_P(ValidCode, IsAcceptedWithoutWarnings)
{
    const auto order = readertesting::readOrders(mail(line(kUntouched, GetParam().changes))).at(0);
    EXPECT_EQ(messages(order.errors), std::vector<std::string>{});
    EXPECT_EQ(messages(order.warnings), std::vector<std::string>{});
}

// For "LastItemOfEveryList", the highest index is put at each list position. Every one must be
// accepted as the end of its list, not rejected as past it.
INSTANTIATE_TEST_SUITE_P(
    Reader, ValidCode,
    testing::Values(
        // Conversion mode before any lighting is chosen is an incomplete order, not a wrong one.
        ValidCase{"ConversionWithoutLighting", {{6, "0"}, {7, "1"}, {10, "0"}}},
        ValidCase{"LastItemOfEveryList",
                  {{0, "1"},
                   {1, "2"},
                   {2, "4"},
                   {3, "0"},
                   {4, "3"},
                   {5, "1"},
                   {12, "3"},
                   {13, "1"},
                   {14, "5"},
                   {17, "4"},
                   {18, "4"}}},
        ValidCase{"InvertedDisplayColours", {{6, "0"}, {7, "1"}, {11, "1"}, {15, "0"}, {16, "4"}}},
        // A start cleared after an end speed was picked leaves the 20 km/h list in place.
        ValidCase{"EndSpeedWithoutStart", {{1, "2"}}}, ValidCase{"RedZoneEndWithoutStart", {{3, "0"}}},
        ValidCase{"RedZoneEndClearedByHand", {{2, "2"}, {3, "-1"}}},
        ValidCase{"PostcodeOfFiveUmlauts", {{28, "äöüßÄ"}}},
        ValidCase{"AddressWithQuotesAndTabs", {{25, "\"Max\""}, {27, "Weg\t1\\2"}}},
        ValidCase{"TwoFlagsOfTheDialsInDialOnlyMode", {{10, "1"}, {24, "1"}}}),
    [](const testing::TestParamInfo<ValidCase>& row) { return std::string(row.param.name); });

struct WarningCase {
    const char* name;
    std::map<std::size_t, std::string> changes;
    std::vector<std::string> warnings;
    // The total the reader computes for the order, which must equal what the window would charge.
    int price;
};

void PrintTo(const WarningCase& row, std::ostream* out)
{
    *out << row.name;
}

class ContradictedWindowState : public testing::TestWithParam<WarningCase> {};

// Each row starts from kConversion, and its changes override or add positions. So every case is a
// full conversion with a few contradicting values. The code must stay valid, with exactly the
// listed warnings and the given price, and a run over it must end with kExitValid.
TEST_P(ContradictedWindowState, IsAWarningAndThePriceIsTheWindows)
{
    const WarningCase& c = GetParam();
    std::map<std::size_t, std::string> changes = kConversion;
    for (const auto& [position, value] : c.changes)
        changes[position] = value;
    const auto order = readertesting::readOrders(mail(line(kUntouched, changes))).at(0);
    EXPECT_EQ(messages(order.errors), std::vector<std::string>{});
    EXPECT_TRUE(order.valid());
    EXPECT_EQ(messages(order.warnings), c.warnings);
    EXPECT_EQ(order.price, c.price);
    EXPECT_EQ(readertesting::run({{"-", mail(line(kUntouched, changes))}}, false).status, reader::kExitValid);
}

// A forced-value warning reads: position and caption, the value found, kForcedBy, the value the
// window sets, then kPriced. For example: "Position 13 (Hauptfarbe): „1“ gefunden, das Fenster
// stellt … „0“ her; …".
const std::string kForcedBy = " gefunden, das Fenster stellt bei diesen Angaben mit jedem Preisdurchlauf ";
const std::string kPriced = " her; die Umbaukosten sind damit berechnet.";

// The first row shows that kConversion itself draws no warning and costs 42. With
// transillumination chosen, the price becomes 90 even where the dials' flags contradict it. The
// dial-only row costs 52. The MFA and dial-only rows use a second wording, "setzt das Fenster
// immer", instead of kForcedBy.
INSTANTIATE_TEST_SUITE_P(
    Reader, ContradictedWindowState,
    testing::Values(
        WarningCase{"NoneInTheWindowsOwnState", {}, {}, 42},
        WarningCase{"TransilluminationWithoutItsDials",
                    {{8, "0"}, {9, "1"}, {10, "0"}},
                    {"Position 10 (Tavix Tachoscheiben): „0“" + kForcedBy + "„1“" + kPriced,
                     "Position 24 (Durchleuchtfähig): „0“" + kForcedBy + "„1“" + kPriced},
                    90},
        WarningCase{"TransilluminationWithWhiteDials",
                    {{8, "0"}, {9, "1"}, {13, "1"}, {24, "1"}},
                    {"Position 13 (Hauptfarbe): „1“" + kForcedBy + "„0“" + kPriced},
                    90},
        WarningCase{"TransilluminationAt20WithoutRedPointers",
                    {{0, "1"}, {8, "0"}, {9, "1"}, {24, "1"}, {23, "1"}},
                    {"Position 22 (Rote Zeiger): „0“" + kForcedBy + "„1“" + kPriced},
                    90},
        WarningCase{"NormalLightingWithTransilluminableDials",
                    {{24, "1"}},
                    {"Position 24 (Durchleuchtfähig): „1“" + kForcedBy + "„0“" + kPriced},
                    42},
        WarningCase{"MfaAgainstALowRedZone",
                    {{2, "0"}, {5, "1"}},
                    {"Position 5 (Mit MFA Anzeige): „1“ gefunden, bei Position 2 = 0, „4500 U/Min“ setzt das "
                     "Fenster immer „0“."},
                    42},
        WarningCase{"NoMfaAgainstAHighRedZone",
                    {{2, "4"}, {5, "0"}},
                    {"Position 5 (Mit MFA Anzeige): „0“ gefunden, bei Position 2 = 4, „6900 U/Min“ setzt das "
                     "Fenster immer „1“."},
                    42},
        WarningCase{
            "ConversionOptionsInADialOnlyOrder",
            {{6, "1"}, {7, "0"}, {8, "0"}, {11, "1"}, {19, "1"}, {10, "1"}},
            {"Position 11 (Displays Invertieren): „1“ gefunden, bei „Nur Tachoscheiben-bestellung“ "
             "(Position 6 = 1) setzt das Fenster immer „0“.",
             "Position 19 (Golf 4 Zeiger): „1“ gefunden, bei „Nur Tachoscheiben-bestellung“ (Position 6 = "
             "1) setzt das Fenster immer „0“."},
            52}),
    [](const testing::TestParamInfo<WarningCase>& row) { return std::string(row.param.name); });

TEST(ReaderChecks, ValidOrderIsReadWithTheWindowsTexts)
{
    std::map<std::size_t, std::string> changes = kConversion;
    // insert adds the five address fields, 25 to 29, without touching the conversion's positions.
    changes.insert({{25, "Max"}, {26, "Müller"}, {27, "Hauptstraße 5"}, {28, "12345"}, {29, "Köln"}});
    const auto order = readertesting::readOrders(mail(line(kUntouched, changes))).at(0);
    ASSERT_TRUE(order.valid());
    // The texts come from the window's own lists: the order kind from positions 6 and 7, and the
    // red zone end as its item text instead of the index.
    EXPECT_EQ(order.orderKind(), "Tachoumbau");
    EXPECT_EQ(order.redZoneEnd, "7000 U/Min");
    // Builds "caption: text" for option p. at() throws if the reader produced fewer options than
    // the position asked for.
    const auto text = [&order](std::size_t p) {
        return order.options.at(p).caption() + ": " + order.options.at(p).text;
    };
    EXPECT_EQ(text(0), "Anfangsgeschwindigkeit: 0 km/h");
    EXPECT_EQ(text(1), "Endgeschwindigkeit: 240 km/h");
    EXPECT_EQ(text(4), "Hersteller (Falls bekannt): TRW");
    EXPECT_EQ(text(12), "Farbe: Weiß");
    // caption() gives only the option's own label ("Farbe"), while fullCaption() puts its group in
    // front. This tells position 12 apart from other colour options.
    EXPECT_EQ(order.options.at(12).fullCaption(), "Hauptbeleuchtung, Farbe");
    EXPECT_EQ(text(27), "Straße + Hausnummer: Hauptstraße 5");
    EXPECT_EQ(text(29), "Ort: Köln");
    EXPECT_EQ(order.price, 42);
    // The price is itemised: exactly two lines, the first for the lighting. Only the second line's
    // amount, 12, is pinned down here.
    ASSERT_EQ(order.priceLines.size(), 2u);
    EXPECT_EQ(order.priceLines[0].caption, "Normale Beleuchtung");
    EXPECT_EQ(order.priceLines[1].amount, 12);
}

} // namespace
