// Finding order codes in e-mails as they reach the shop: pasted, quoted in replies, wrapped by
// mail programs, saved in other encodings, several in one mail.

#include "mailfixtures.h"
#include "order/ordercode.h"
#include "reader/codes/checkedorder.h"
#include "reader/codes/finder.h"
#include "reader/text/encoding.h"
#include "readertesting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string H(order::kHeader);
const std::string V = mailfixtures::valueLineOf(mailfixtures::kUntouched);
const std::string A =
    "0,2,2,0,1,0,0,1,1,0,1,0,1,0,0,-1,0,0,0,0,0,0,0,0,0,Max,Müller,Hauptstraße 5,12345,Köln";

struct MailCase {
    const char* name;
    std::string mail;
    std::vector<std::string> valueLines;
};

void PrintTo(const MailCase& row, std::ostream* out)
{
    *out << row.name;
}

class MailLayout : public testing::TestWithParam<MailCase> {};

TEST_P(MailLayout, GivesTheValueLinesBack)
{
    std::vector<std::string> found;
    for (const reader::FoundCode& code :
         readertesting::findCodes(readertesting::inputToUtf8(GetParam().mail)))
        found.push_back(code.valueLine);
    EXPECT_EQ(found, GetParam().valueLines);
}

std::string utf16le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, MailLayout,
    testing::Values(
        MailCase{"CrLf", H + "\r\n" + V, {V}}, MailCase{"Lf", H + "\n" + V + "\n", {V}},
        MailCase{"CrCrLf", H + "\r\r\n" + V + "\r\r\n", {V}},
        // A code scanner types the QR code's lines with CR alone.
        MailCase{"Cr", H + "\r" + V + "\r", {V}},
        MailCase{"CrBetweenTwoCodes", H + "\r" + V + "\r\r" + H + "\r" + V, {V, V}},
        MailCase{"QuotedOnce", "> " + H + "\r\n> " + V + "\r\n", {V}},
        MailCase{"QuotedTwice", ">> " + H + "\n>> " + V + "\n", {V}},
        MailCase{"QuotedWithSpaces", "> > " + H + "\n> > " + A + "\n", {A}},
        MailCase{"QuotedWithoutSpace", ">" + H + "\n>" + A + "\n", {A}},
        MailCase{"TextAround", "Hallo,\nhier mein Code:\n\n" + H + "\n" + A + "\n\nViele Grüße\nMax\n", {A}},
        MailCase{"TextBeforeTheHeader", "Mein Code: " + H + "\n" + V, {V}},
        MailCase{"ValuesOnTheHeaderLine", H + " " + A + "\n", {A}},
        MailCase{"EmptyLineAfterTheHeader", "> " + H + "\n>\n> " + A + "\n", {A}},
        MailCase{"WrappedInsideValues",
                 H + "\n" + A.substr(0, 30) + "\n" + A.substr(30, 31) + "\n" + A.substr(61),
                 {A}},
        MailCase{"WrappedAfterAComma",
                 H + "\n" + A.substr(0, A.find("Max")) + "\n" + A.substr(A.find("Max")),
                 {A}},
        MailCase{"WrappedBeforeAComma",
                 H + "\n" + A.substr(0, A.find(",Max")) + "\n" + A.substr(A.find(",Max")),
                 {A}},
        MailCase{"WrappedAtASpaceKeptByFormatFlowed",
                 "> " + H + "\r\n> " + A.substr(0, A.find("5,")) + "\r\n> " + A.substr(A.find("5,")) + "\r\n",
                 {A}},
        MailCase{
            "WrappedWithEmptyAddressAtTheEnd", H + "\n" + V.substr(0, 50) + "\n" + V.substr(50) + "\n", {V}},
        MailCase{"SeveralInARow", H + "\n" + V + "\n" + H + "\n" + A + "\n", {V, A}},
        MailCase{"SeveralWithTextBetween",
                 H + "\n" + A + "\n\nUnd für meinen Bruder:\n> " + H + "\n> " + V,
                 {A, V}},
        MailCase{"AnEmptyLineEndsAWrappedLine", H + "\n-1,-1,\n\n-1,-1\n", {"-1,-1,"}},
        MailCase{"TheNextHeaderEndsAWrappedLine", H + "\n-1,-1\n" + H + "\n" + V, {"-1,-1", V}},
        MailCase{"IndentedNextHeaderEndsAWrappedLine", H + "\n-1,-1\n  " + H + "\n" + V, {"-1,-1", V}},
        // The clipboard pasted into the street by mistake: the header's words are part of a value.
        MailCase{"HeaderWordsInAnAddress",
                 H + "\r\n" + V.substr(0, V.size() - 3) + "Ab " + H + " -1-1,,\r\n",
                 {V.substr(0, V.size() - 3) + "Ab " + H + " -1-1,,"}},
        MailCase{"HeaderWordsInAWrappedAddress",
                 "> " + H + "\r\n> " + V.substr(0, V.size() - 3) + "Ab\r\n> x " + H + ",,\r\n",
                 {V.substr(0, V.size() - 3) + "Abx " + H + ",,"}},
        MailCase{"HeaderAtTheEnd", "Text\n" + H + "\n", {""}},
        MailCase{"Utf16WithByteOrderMark", utf16le(H + "\r\n" + V + "\r\n"), {V}},
        MailCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" + H + "\r\n" + V, {V}},
        MailCase{"NoHeader", "Hallo,\n" + V + "\n", {}},
        MailCase{"HeaderInOtherLetterCase", "BESTELLCODE bitte per Mail verschicken:\n" + V + "\n", {V}},
        MailCase{"HeaderCutShort", "Bestellcode bitte per Mail\n" + V + "\n", {}}),
    [](const testing::TestParamInfo<MailCase>& row) { return std::string(row.param.name); });

TEST(ReaderFinder, NamesTheHeaderLineAndTheLinesTheValuesWereSpreadOver)
{
    const auto codes = readertesting::findCodes("Hallo,\n\n" + H + "\n" + A.substr(0, 40) + "\n" +
                                                A.substr(40) + "\n\n" + H + "\n" + V);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].line, 3u);
    EXPECT_EQ(codes[0].physicalLines, 2u);
    EXPECT_EQ(codes[1].line, 7u);
    EXPECT_EQ(codes[1].physicalLines, 1u);
}

// After the 30th value the code is complete; a line right after it may still be the town.
TEST(ReaderFinder, TextRightAfterTheCodeIsKeptAndShownAsAWarning)
{
    const std::string mail =
        H + "\n" + A.substr(0, A.size() - 2) + "\n" + A.substr(A.size() - 2) + "\nGruß\n";
    const auto codes = readertesting::findCodes(mail);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].followingText, "ln");

    const auto order = readertesting::readOrders(mail).at(0);
    ASSERT_TRUE(order.valid());
    EXPECT_EQ(order.options.back().text, "Kö");
    ASSERT_EQ(order.warnings.size(), 1u);
    EXPECT_EQ(order.warnings[0].message,
              "Nach dem Bestellcode folgt ohne Leerzeile „ln“; hat das Mailprogramm "
              "„Ort“ (Position 29) umgebrochen, gehört dieser Text noch dazu.");
}

TEST(ReaderFinder, AddressInWindows1252IsReadAsTheSameLetters)
{
    const std::string mail = H + "\r\n" + A.substr(0, A.find("Max")) +
                             "J\xFCrgen,M\xFCller,Stra\xDF"
                             "e 5,12345,K\xF6ln";
    const auto order = readertesting::readOrders(mail).at(0);
    ASSERT_TRUE(order.valid());
    EXPECT_EQ(order.options[25].text, "Jürgen");
    EXPECT_EQ(order.options[27].text, "Straße 5");
    EXPECT_EQ(order.options[29].text, "Köln");
    ASSERT_EQ(order.warnings.size(), 4u);
    EXPECT_EQ(order.warnings[0].message,
              "Position 25 (Vorname): kein gültiges UTF-8, als Windows-1252 gelesen: „Jürgen“.");
}

TEST(ReaderFinder, Windows1252MapsTheEuroSignAndItsNeighbours)
{
    EXPECT_EQ(reader::windows1252ToUtf8("\x80\x8A\x9F\xA0\xFF"), "€Š\xC5\xB8\xC2\xA0ÿ");
    EXPECT_EQ(reader::asUtf8("Köln"), "Köln");
    EXPECT_FALSE(reader::isValidUtf8("K\xF6ln"));
    EXPECT_FALSE(reader::isValidUtf8("\xC0\xAF"));
    EXPECT_TRUE(reader::isValidUtf8("\xEF\xBF\xBD"));
}

} // namespace
