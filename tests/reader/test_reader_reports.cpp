// What the shop sees: the text report, the JSON for other tools, and the program's arguments and
// exit status.

#include "mailfixtures.h"
#include "order/ordercode.h"
#include "reader/cli/commandline.h"
#include "reader/codes/checkedorder.h"
#include "readertesting.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every fixture joins this header line to a value line with CRLF. When no input contains the line,
// the reports and error messages say that a code is missing.
const std::string H(order::kHeader);
const std::string kUntouched = H + "\r\n" + mailfixtures::valueLineOf(mailfixtures::kUntouched);
// This prefix holds 25 values and ends with a comma, so appending the five address fields gives
// the 30 values a code needs. Appending the six fields "a,b,c,d,e,f" gives 31 instead.
const std::string kPrefix = H + "\r\n0,2,2,-1,1,1,0,1,0,1,1,1,2,0,3,0,4,0,0,0,1,0,0,0,1,";

// Accepts exactly the JSON grammar (RFC 8259), strings checked down to their escapes.
class JsonChecker {
public:
    explicit JsonChecker(std::string_view text) : m_text(text) {}
    // The whole text must be one value with optional whitespace around it. For "{} x", parsing
    // stops at position 3 of 5, so the call returns false.
    bool valid()
    {
        space();
        if (!value())
            return false;
        space();
        return m_at == m_text.size();
    }

private:
    // The first character picks the branch. The default branch tries the three literals, then a
    // number, so input such as "nul" fails all four.
    bool value()
    {
        if (m_at >= m_text.size())
            return false;
        switch (m_text[m_at]) {
        case '{':
            return members('}', true);
        case '[':
            return members(']', false);
        case '"':
            return string();
        default:
            return word("true") || word("false") || word("null") || number();
        }
    }
    // Objects and arrays share this method, which starts with m_at on the opening bracket. An
    // empty container passes only through the immediate close. In "[1,]" the value after the comma
    // sees ']' and number() rejects it.
    bool members(char close, bool object)
    {
        ++m_at;
        space();
        if (take(close))
            return true;
        do {
            space();
            // The comma operator runs space() before take(':') only after the key string has
            // parsed.
            if (object && !(string() && (space(), take(':'))))
                return false;
            space();
            if (!value())
                return false;
            space();
        } while (take(','));
        return take(close);
    }
    // On success, m_at ends just past the closing quote. Bytes below 0x20 are rejected, while
    // bytes from 0x80 up pass through unchecked.
    bool string()
    {
        if (!take('"'))
            return false;
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (m_at >= m_text.size())
                    return false;
                const char e = m_text[m_at++];
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i, ++m_at)
                        if (m_at >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_at])))
                            return false;
                } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                    return false;
                }
            }
        }
        // The text ended before a closing quote appeared.
        return false;
    }
    // Accepts an optional minus followed by digits; the last character consumed must be a digit.
    // For a lone "-", m_at moves from 0 to 1, but text[0] is not a digit, so the call returns
    // false.
    bool number()
    {
        const std::size_t start = m_at;
        take('-');
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        return m_at > start && std::isdigit(static_cast<unsigned char>(m_text[m_at - 1]));
    }
    // On a mismatch m_at does not move, so value() can try the next alternative from the same
    // place. substr clamps at the end of the text, so a short tail simply mismatches.
    bool word(std::string_view w)
    {
        if (m_text.substr(m_at, w.size()) != w)
            return false;
        m_at += w.size();
        return true;
    }
    bool take(char c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Only the four whitespace characters that JSON allows are skipped.
    void space()
    {
        while (m_at < m_text.size() &&
               std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }

    std::string_view m_text;
    // The read position only ever moves forward, and it is never reset after a failed branch.
    std::size_t m_at = 0;
};

// Each case holds a raw input and the exact quoted text that jsonString must return for it.
struct EscapeCase {
    std::string text;
    std::string json;
};

class JsonString : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonString, EscapesWhatJsonRequires)
{
    EXPECT_EQ(readertesting::jsonString(GetParam().text), GetParam().json);
}

// The cases built with an explicit length of 3 keep the embedded NUL byte, which a plain literal
// would cut off. The "/" case expects no escape.
INSTANTIATE_TEST_SUITE_P(
    Reader, JsonString,
    testing::Values(EscapeCase{"", "\"\""}, EscapeCase{"Köln", "\"Köln\""},
                    EscapeCase{"\"Max\"", "\"\\\"Max\\\"\""}, EscapeCase{"a\\b", "\"a\\\\b\""},
                    EscapeCase{"a\tb\r\n", "\"a\\tb\\r\\n\""},
                    EscapeCase{std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001f\\u007f\""},
                    EscapeCase{std::string("a\0b", 3), "\"a\\u0000b\""},
                    EscapeCase{"K\xF6ln", "\"K\xEF\xBF\xBDln\""}, EscapeCase{"€ 😀 \u2028", "\"€ 😀 \u2028\""},
                    EscapeCase{"/", "\"/\""}));

// The inputs are a value line with quotes, escapes, control bytes and a cut-off byte, too few
// values, a header alone, 31 values, and an empty input. readOrders also receives a file name that
// contains quotes. On failure the test prints the offending JSON.
TEST(ReaderReports, JsonOfAwkwardOrdersIsWellFormed)
{
    const std::vector<std::string> inputs = {
        kUntouched,
        kPrefix + "\"Max\\,M\x01\x1B[31m\tller,Stra\xDF"
                  "e,12345,\xC3",
        H + "\r\n-1,-1",
        H + "\r\n",
        kPrefix + "a,b,c,d,e,f",
        "",
    };
    for (const std::string& input : inputs) {
        const std::string json =
            readertesting::jsonReport(readertesting::readOrders(input, "mail \"1\".txt"));
        EXPECT_TRUE(JsonChecker(json).valid()) << json;
    }
    // Two codes in one input check the output when the list has more than one entry.
    EXPECT_TRUE(
        JsonChecker(readertesting::jsonReport(readertesting::readOrders(inputs[0] + "\n" + inputs[1])))
            .valid());
    // With no orders, the report is exactly an empty "codes" array.
    EXPECT_EQ(readertesting::jsonReport({}), "{\n  \"codes\": []\n}\n");
}

// An option left unselected shows up as index -1 with text null, while its value string stays
// "-1".
TEST(ReaderReports, JsonCarriesTheOrderForTools)
{
    const std::string json =
        readertesting::jsonReport(readertesting::readOrders(kPrefix + "Max,Müller,Weg 1,12345,Köln"));
    for (const char* part :
         {"\"valid\": true", "\"kind\": \"Tachoumbau\"", "\"redZoneEnd\": \"7000 U/Min\"",
          "{\"position\": 1, \"control\": \"ComboBox2\", \"caption\": \"Endgeschwindigkeit\", \"value\": "
          "\"2\", "
          "\"index\": 2, \"text\": \"240 km/h\"}",
          "{\"position\": 3, \"control\": \"ComboBox4\", \"caption\": \"Ende roter Bereich\", \"value\": "
          "\"-1\", "
          "\"index\": -1, \"text\": null}",
          "{\"position\": 9, \"control\": \"RadioButton2\", \"caption\": \"Durchleuchttechnik\", \"value\": "
          "\"1\", "
          "\"checked\": true}",
          "\"address\": {\"firstName\": \"Max\", \"surname\": \"Müller\", \"street\": \"Weg 1\", "
          "\"postcode\": "
          "\"12345\", \"town\": \"Köln\"}",
          "\"price\": 155,",
          "{\"caption\": \"Tachoscheiben in Durchleuchttechnik enthalten\", \"amount\": -12}"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

TEST(ReaderReports, TextReportOfAnInvalidCodeKeepsItsValueLine)
{
    // The header here ends with a bare "\n" and is still found. The error counts 3 values against
    // the 30 expected.
    const std::string text =
        readertesting::textReport(readertesting::readOrders(H + "\n-1,-1,x", "mail.txt"));
    EXPECT_EQ(text, "Bestellcode 1 aus „mail.txt“, Zeile 1: ungültig\n"
                    "Wertezeile: -1,-1,x\n"
                    "Fehler:\n"
                    "  - Der Bestellcode hat 3 Werte, erwartet: genau 30 durch Kommas getrennte Werte.\n");
}

// The surname is empty, so the report shows "(leer)". The ESC byte in the street is shown as
// <U+001B>, and the check further down asserts that no raw ESC byte remains.
TEST(ReaderReports, TextReportShowsEveryOptionOnceAndTheCost)
{
    const std::string text =
        readertesting::textReport(readertesting::readOrders(kPrefix + "Max,,Weg\x1B[2J 1,12345,Köln"));
    for (const char* line :
         {"Bestellcode 1, Zeile 1: gültig\nBestellart: Tachoumbau\n", "\n  Anfangsgeschwindigkeit: 0 km/h\n",
          "\n  Ende roter Bereich: 7000 U/Min (abgeleitet, im Fenster nicht ausgewählt)\n",
          "\n  Mit MFA Anzeige: ja\n", "\n  Hauptbeleuchtung: Durchleuchttechnik\n    Farbe: Rot\n",
          "\n    Hintergrundfarbe: Schwarz\n    Farbe der Zahlen: Weiß\n", "\n  Stellung: 9Uhr / 3Uhr\n",
          "\n  Golf 4 Zeiger: nein\n    Farbe: Rot\n  Zeigerspitzen LED: ja\n", "\n  Nachname: (leer)\n",
          "\n  Straße + Hausnummer: Weg<U+001B>[2J 1\n",
          "\nUmbaukosten: 155 €\n  Durchleuchttechnik: +90 €\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(text.find("\x1B"), std::string::npos);
}

TEST(ReaderReports, SeveralCodesAreNumberedInOrder)
{
    const std::string text =
        readertesting::textReport(readertesting::readOrders(kUntouched + "\n\n" + H + "\n1"));
    EXPECT_NE(text.find("Bestellcode 1, Zeile 1: gültig\n"), std::string::npos);
    EXPECT_NE(text.find("\n\nBestellcode 2, Zeile 4: ungültig\n"), std::string::npos);
}

// The name field becomes the test-name suffix through the lambda given at instantiation.
struct RunCase {
    const char* name;
    std::vector<readertesting::Input> inputs;
    int status;
    std::string err;
};

// GoogleTest calls this to print a failing parameter, so only the row's name appears.
void PrintTo(const RunCase& row, std::ostream* out)
{
    *out << row.name;
}

class Run : public testing::TestWithParam<RunCase> {};

TEST_P(Run, ExitStatusFollowsTheWorstCode)
{
    const readertesting::Outcome outcome = readertesting::run(GetParam().inputs, false);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.err, GetParam().err);
}

const std::string kNoCodeIn =
    "bestellcode: In „leer.txt“ steht kein Bestellcode (die Zeile „" + H + "“ fehlt).\n";

// A file without a code still writes its message, but another valid file keeps the status at
// kExitValid. With no input at all the status is kExitNoCode and nothing is written to err.
INSTANTIATE_TEST_SUITE_P(
    Reader, Run,
    testing::Values(RunCase{"Valid", {{"-", kUntouched}}, reader::kExitValid, ""},
                    RunCase{
                        "ValidAndInvalid", {{"-", kUntouched + "\n" + H + "\n0"}}, reader::kExitInvalid, ""},
                    RunCase{"NothingFound",
                            {{"-", "Hallo"}},
                            reader::kExitNoCode,
                            "bestellcode: In der Standardeingabe steht kein Bestellcode (die Zeile „" + H +
                                "“ fehlt).\n"},
                    RunCase{"NothingFoundInOneOfTwo",
                            {{"leer.txt", "Hallo"}, {"gut.txt", kUntouched}},
                            reader::kExitValid,
                            kNoCodeIn},
                    RunCase{"NoInputAtAll", {}, reader::kExitNoCode, ""}),
    [](const testing::TestParamInfo<RunCase>& row) { return std::string(row.param.name); });

struct ArgumentsCase {
    std::vector<std::string_view> arguments;
    bool help;
    bool json;
    std::vector<std::string> files;
    std::string error;
};

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, AreUnderstood)
{
    const reader::Arguments a = reader::parseArguments(GetParam().arguments);
    EXPECT_EQ(a.help, GetParam().help);
    EXPECT_EQ(a.json(), GetParam().json);
    EXPECT_EQ(a.files, GetParam().files);
    EXPECT_EQ(a.error, GetParam().error);
}

// "--" ends the options, so everything after it is a file name. An unknown option sets the error
// but keeps the files seen before it. --help and --json given together set both flags.
INSTANTIATE_TEST_SUITE_P(
    Reader, Arguments,
    testing::Values(ArgumentsCase{{}, false, false, {}, ""},
                    ArgumentsCase{{"--json", "a.txt", "-"}, false, true, {"a.txt", "-"}, ""},
                    ArgumentsCase{{"-h"}, true, false, {}, ""},
                    ArgumentsCase{{"--help", "--json"}, true, true, {}, ""},
                    ArgumentsCase{{"--", "--json", "-x"}, false, false, {"--json", "-x"}, ""},
                    ArgumentsCase{
                        {"a.txt", "-j"},
                        false,
                        false,
                        {"a.txt"},
                        "bestellcode: unbekannte Option „-j“. Aufruf siehe „bestellcode --help“."}));

TEST(ReaderReports, UsageNamesEveryExitStatus)
{
    const std::string text = reader::usage();
    // Each exit status should stand on its own indented line, and the usage text should name the
    // header line.
    for (const char* part : {"--json", "--help", "\n  0  ", "\n  1  ", "\n  2  ", H.c_str()})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

} // namespace
