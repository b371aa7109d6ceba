// How texts leave and enter the reader: CSV fields for spreadsheets, HTML mails as the lines a
// person reads, long texts cut short for a message, and the ASCII words of mail headers.

#include "form/utf8.h"
#include "reader/mime/flowed.h"
#include "reader/report/csv.h"
#include "reader/text/ascii.h"
#include "readertesting.h"

#include "reader/mime/htmltext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row: the text handed in and the exact field expected back, quotes included.
struct FieldCase {
    std::string text;
    std::string field;
};

class CsvField : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedAsRfc4180SaysAndNeverAFormula)
{
    EXPECT_EQ(readertesting::csvField(GetParam().text), GetParam().field);
}

// A ";", a double quote, LF or CR puts the field in double quotes with inner quotes doubled, while
// a comma alone leaves it bare. A leading "=", "+", "-", "@" or tab gets an apostrophe in front so
// a spreadsheet shows text rather than a result. Where both rules apply, as for ="x";y, the
// apostrophe goes inside the quotes. "a=b" and "170" meet neither rule and pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Reader, CsvField,
    testing::Values(FieldCase{"", ""}, FieldCase{"München", "München"}, FieldCase{"a;b", "\"a;b\""},
                    FieldCase{"Berg \"am See\"", "\"Berg \"\"am See\"\"\""},
                    FieldCase{"eins\nzwei", "\"eins\nzwei\""}, FieldCase{"a\r\nb", "\"a\r\nb\""},
                    FieldCase{"a,b", "a,b"}, FieldCase{"=1+1", "'=1+1"}, FieldCase{"+49 89", "'+49 89"},
                    FieldCase{"-1,-1", "'-1,-1"}, FieldCase{"@SUM(A1)", "'@SUM(A1)"},
                    FieldCase{"\t=1", "'\t=1"}, FieldCase{"=\"x\";y", "\"'=\"\"x\"\";y\""},
                    FieldCase{"a=b", "a=b"}, FieldCase{"170", "170"}));

// `characters` is how many characters are kept; `shown` has the ellipsis only where something was
// cut.
struct ShortenedCase {
    std::string text;
    std::size_t characters;
    std::string shown;
};

class Shortened : public testing::TestWithParam<ShortenedCase> {};

// Counted in characters, so that an umlaut or an emoji is never cut in two.
TEST_P(Shortened, KeepsWholeCharacters)
{
    EXPECT_EQ(utf8::shortened(GetParam().text, GetParam().characters, "…"), GetParam().shown);
}

// "Köln" cut to 2 keeps "Kö", three bytes, because ö is one character of two bytes; each emoji
// counts as one. A limit of 0 on "ab" leaves only the ellipsis, an empty text stays empty, and the
// last row counts a byte that is not valid UTF-8 as one character.
INSTANTIATE_TEST_SUITE_P(Reader, Shortened,
                         testing::Values(ShortenedCase{"", 0, ""}, ShortenedCase{"Köln", 4, "Köln"},
                                         ShortenedCase{"Köln", 3, "Köl…"}, ShortenedCase{"Köln", 2, "Kö…"},
                                         ShortenedCase{"📦📦📦", 2, "📦📦…"}, ShortenedCase{"ab", 0, "…"},
                                         ShortenedCase{"a\xFF\xFF"
                                                       "b",
                                                       2, "a\xFF…"}));

TEST(ReaderText, AsciiWordsIgnoreOnlyTheCaseOfLetters)
{
    // Only ASCII letters compare without case; every other byte must be equal.
    EXPECT_TRUE(reader::equalsIgnoringCase("Content-TYPE", "content-type"));
    // "@" and "`", "[" and "{" differ only in the bit that tells a letter's case.
    EXPECT_FALSE(reader::equalsIgnoringCase("@[", "`{"));
    // ":" and the control byte 0x1A also differ only in that bit, so these must not match.
    EXPECT_FALSE(reader::startsWithIgnoringCase("imaps\x1A//", "imaps://"));
    // The result is a byte offset, here 2 after "> ".
    EXPECT_EQ(reader::findIgnoringCase("> BESTELLCODE bitte", "bestellcode"), 2u);
    EXPECT_EQ(reader::findIgnoringCase("Bestell code", "bestellcode"), std::string_view::npos);
    EXPECT_EQ(reader::trimmed(" \t Wert\r\n"), "Wert");
    EXPECT_EQ(reader::trimmed(" \r\n\t "), "");
    // Only A to Z are lowered; the bytes of Ä are left as they are.
    EXPECT_EQ(reader::lowered("ÄB-c"), "Äb-c");
}

// The search finds what a plain search letter by letter finds: at the start and the end, after
// near misses in either case, where a match overlaps a near miss, and never past the end.
TEST(ReaderText, FindingIgnoringCaseAgreesWithAPlainSearch)
{
    // The reference tries every start where the needle fits. An empty needle matches at 0, and a
    // needle longer than the text never enters the loop and gives npos.
    const auto plain = [](std::string_view text, std::string_view needle) {
        for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
            if (reader::equalsIgnoringCase(text.substr(at, needle.size()), needle))
                return at;
        }
        return std::string_view::npos;
    };
    // "BBBA" in "bBbBbBbBa" is found only at 5 after near misses, "Ä" in "äbÄ" at byte 3 because ä
    // is not folded to Ä, and "`{" in "@[`{" at 2, not 0.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Bestellcode", "bestellcode"},
        {"xxBESTELLCODE", "bestellcode"},
        {"bestellBestellcode", "bestellcode"},
        {"BbBbBbBbBbBbBbBb", "bbb"},
        {"bBbBbBbBa", "BBBA"},
        {"abcab", "cab"},
        {"Bestellcod", "bestellcode"},
        {"", "b"},
        {"b", ""},
        {"12,3,42", ",4"},
        {"äbÄ", "Ä"},
        {"@[`{", "`{"},
        {"aaaaaaaaab", "AB"},
        {"BESTELLCODE bitte per Mail", "BITTE"},
    };
    for (const auto& [text, needle] : cases)
        EXPECT_EQ(reader::findIgnoringCase(text, needle), plain(text, needle)) << text << " / " << needle;
}

struct FlowedCase {
    const char* name;
    std::string text;
    bool delSp;
    std::string joined;
};

// GoogleTest finds this overload by argument-dependent lookup and prints only the row's name for a
// failing row instead of the struct's bytes.
void PrintTo(const FlowedCase& row, std::ostream* out)
{
    *out << row.name;
}

class Flowed : public testing::TestWithParam<FlowedCase> {};

TEST_P(Flowed, JoinsTheLinesTheMailProgramBroke)
{
    EXPECT_EQ(reader::unflowed(GetParam().text, GetParam().delSp), GetParam().joined);
}

// A line ending in a space is soft and joins the next; with delSp that space is dropped, so
// "Hauptstra " and "ße 7" become "Hauptstraße 7", and a stuffed line loses its leading space. The
// soft "b " takes in the empty line after it, leaving no blank line. Quote markers of a joined
// line vanish, while a depth change or the "-- " line keeps its break. CRLF becomes LF.
INSTANTIATE_TEST_SUITE_P(
    Reader, Flowed,
    testing::Values(FlowedCase{"InsideAWordWithDelSp", "Hauptstra \r\nße 7\r\n", true, "Hauptstraße 7\n"},
                    FlowedCase{"AtASpaceWithoutDelSp", "Hauptstraße \r\n7\r\n", false, "Hauptstraße 7\n"},
                    FlowedCase{"AtASpaceWithDelSp", "Hauptstraße  \r\n7\r\n", true, "Hauptstraße 7\n"},
                    FlowedCase{"SpaceStuffedLine", "Hauptstraße \r\n  7\r\n", true, "Hauptstraße 7\n"},
                    FlowedCase{"FixedLinesStay", "a\r\nb \r\n\r\nc", false, "a\nb \nc"},
                    FlowedCase{"QuotedAtOneDepth", ">> a \r\n>> b\r\n", true, ">> ab\n"},
                    FlowedCase{"ADepthChangeEndsTheParagraph", "> a \r\n>> b\r\nc", true, "> a\n>> b\nc"},
                    FlowedCase{"TheSignatureSeparatorNeverFlows", "a\r\n-- \r\nJürgen\r\n", true,
                               "a\n-- \nJürgen\n"},
                    FlowedCase{"TheLastLineKeepsItsSpace", "a \r\nb ", true, "ab "}),
    [](const testing::TestParamInfo<FlowedCase>& row) { return std::string(row.param.name); });

TEST(ReaderText, FlowedFormatIsReadInAnyLetterCase)
{
    // Both values match ignoring letter case and surrounding spaces; delSp is only set for a
    // flowed format, so "fixed" with "yes" leaves it false.
    EXPECT_TRUE(reader::flowedFormat("Flowed", "Yes").delSp);
    EXPECT_TRUE(reader::flowedFormat(" flowed ", "").flowed);
    EXPECT_FALSE(reader::flowedFormat("flowed", "no").delSp);
    EXPECT_FALSE(reader::flowedFormat("fixed", "yes").delSp);
}

struct HtmlCase {
    const char* name;
    std::string html;
    std::string text;
};

void PrintTo(const HtmlCase& row, std::ostream* out)
{
    *out << row.name;
}

class HtmlText : public testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlText, ReadsAsAPersonSeesIt)
{
    EXPECT_EQ(reader::htmlToText(GetParam().html), GetParam().text);
}

// The text ends in one LF. A div gives one break, however deeply nested, a p an empty line. Runs
// of spaces, tabs, source line breaks and &nbsp; become one space, while pre keeps them. Head,
// style and script leave nothing, and cells join with a space, rows with a break. An unknown
// entity stays as written, and the trailing "<" disappears with the space before it.
INSTANTIATE_TEST_SUITE_P(
    Reader, HtmlText,
    testing::Values(
        HtmlCase{"Breaks", "a<br>b<br/><br>c", "a\nb\n\nc\n"},
        HtmlCase{"Blocks", "<div>a</div><div>b</div><p>c</p><p>d</p>x", "a\nb\n\nc\n\nd\n\nx\n"},
        HtmlCase{"NestedBlocksGiveOneBreak", "<div><div><div>a</div></div></div><div>b</div>", "a\nb\n"},
        HtmlCase{"Entities", "J&uuml;rgen Wei&szlig; &amp; M&#252;nchen &#x20AC; &euro;",
                 "Jürgen Weiß & München € €\n"},
        HtmlCase{"SpacesAsABrowserShowsThem", "  a \n\t b&nbsp;&nbsp;c <br>  d  ", "a b c\nd\n"},
        HtmlCase{"SourceLineBreaksAreSpaces", "<p>Hauptstra&szlig;e\n7</p>", "Hauptstraße 7\n"},
        HtmlCase{"Pre", "<pre>a  b\nc</pre>d", "a  b\nc\n\nd\n"},
        HtmlCase{
            "NoScriptStyleOrHead",
            "<html><head><title>T</title><style>p{}</style></head><body><script>x()</script>a</body></html>",
            "a\n"},
        HtmlCase{"TableCells", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc\n"},
        HtmlCase{"BrokenHtml", "<div>a<p>b</div>c</i></b>&bogus; <", "a\n\nb\n\nc&bogus;\n"},
        HtmlCase{"ABlockOfANoBreakSpaceIsAnEmptyLine", "<div>a</div><div>&nbsp;</div><div>b&nbsp;c</div>",
                 "a\n\nb c\n"},
        HtmlCase{"MetaCharsetIsIgnored", "<meta charset=\"iso-8859-1\">Jürgen", "Jürgen\n"}),
    [](const testing::TestParamInfo<HtmlCase>& row) { return std::string(row.param.name); });

TEST(ReaderText, DeeplyNestedHtmlIsRead)
{
    // Ten thousand levels of div and span, none closed, around one word.
    std::string html;
    for (int i = 0; i < 10000; ++i)
        html += "<div><span>";
    html += "tief";
    EXPECT_EQ(reader::htmlToText(html), "tief\n");
}

} // namespace
